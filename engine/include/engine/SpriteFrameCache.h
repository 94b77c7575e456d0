#pragma once
// Sprite frames by name, loaded from sprite sheets.
//
// Sheet format (JSON, beside its PNG):
//     {
//       "texture": "ui.png",
//       "frames": {
//         "button.png": { "frame": [2, 2, 120, 40] },
//         "star.png":   { "frame": [124, 2, 30, 28], "rotated": true,
//                         "offset": [1, -2], "sourceSize": [36, 36] }
//       }
//     }
// - "texture": the sheet image, relative to the JSON file's folder (or found
//   through the search paths).
// - "frame": x, y, w, h in sheet pixels, x right and y down from the top
//   left; w and h are the frame's size as it is shown. A "rotated" frame is
//   stored turned 90 degrees clockwise, occupying h x w pixels in the sheet.
// - "offset" (default 0, 0): centre of the stored region minus centre of the
//   original image, x right and y up; non-zero for trimmed frames.
// - "sourceSize" (default w, h): the untrimmed size, the sprite's content size.
// Malformed entries are skipped (logged); a malformed file loads nothing, and
// so does one nested more than 64 levels deep (sheets may come in a download).
//
// Adding a sheet that is already loaded does nothing. Removing a sheet takes
// out the frames it added (sprites showing them keep their frames). Engine
// thread only.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/RefMap.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Texture from the sheet's own "texture" member. False when the file or
    // its texture cannot be loaded.
    bool addSpriteFramesWithFile(const std::string& sheetFile);
    // With a texture already loaded (the sheet's "texture" member is ignored).
    bool addSpriteFramesWithFile(const std::string& sheetFile, Texture2D* texture);
    bool addSpriteFramesWithFile(const std::string& sheetFile, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& sheetFile) const;
    void removeSpriteFramesFromFile(const std::string& sheetFile);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // null, silently, when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    bool loadSheet(const std::string& sheetFile, Texture2D* texture, const std::string& textureFile);

    RefMap<std::string, SpriteFrame> _frames;
    std::map<std::string, std::vector<std::string>> _sheets;  // full path -> frame names
};

}  // namespace engine
