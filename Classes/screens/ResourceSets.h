#pragma once
// ResourceSets: the images and sprite sheets the screens need, and the state
// of the texture and sprite-frame caches for one screen.
//
// The table has 22 rows, filled on first use (loadTexture or allProcessed)
// and kept for the process; each row is a text (texts 549-570):
//   row 1  the common sheet        every screen
//   row 2  the menu sheet          every screen
//   row 3  the game sheet          game screen (2, 3)
//   row 4  the map sheet           level map and game screen (1, 2, 3)
//   row 5  the table image         game screen (2, 3)
//   rows 6-22 single images        every screen but 3
// An image row loads `format(text 547, name)` into the texture cache; a
// sheet row loads the same image and adds the frames of `format(text 548,
// name)` with it, then drops the image from the texture cache (the frames
// keep it). Between them the sheets also carry the widgets' frames (avatars,
// play button, ball and table overlays).
//
// loadTexture(id) brings every row into the state screen id (0..3) wants:
// it marks every row unprocessed, then in table order loads the rows the
// screen needs and unloads the others. Unloads and synchronous loads finish
// inside the call, asynchronous ones later on the engine thread in the
// order the texture cache delivers them. Each row that finishes sends the
// custom event text 537 with the row (a ResourceEntry*) as its user data.
// An id above 3 changes nothing.
//
// A load that fails (a missing or undecodable image, a frame list that does
// not load) leaves its row processed and not loaded; nothing is retried.
// Unloading only drops the caches' own references, so nothing in use goes.
//
// Engine thread only.

#include <array>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

struct ResourceEntry {
    std::string name;  // file stem
    int isImage = 0;   // 1 a plain image, 0 a sprite sheet
    bool async = true;
    std::array<bool, 4> neededIn{};  // by ScreenId 0..3
    bool processed = false;
    bool loaded = false;
};

class ResourceSets {
public:
    static constexpr int kScreenColumns = 4;

    static void loadTexture(int screenId);
    static void loadEntry(ResourceEntry& row);
    static void unloadEntry(ResourceEntry& row);
    // Completion of the asynchronous load of the row at `index`.
    static void onAsyncLoaded(size_t index, engine::Texture2D* texture);
    // False for an id outside 0..3; else whether the row is loaded exactly
    // when the screen needs it.
    static bool isInWantedState(const ResourceEntry& row, int screenId);
    static bool allProcessed();

    static std::string imagePath(const ResourceEntry& row);
    static std::string frameListPath(const ResourceEntry& row);
    // Fills the table when it is empty.
    static void fillTable();
};

extern std::vector<ResourceEntry> g_resourceTable;
