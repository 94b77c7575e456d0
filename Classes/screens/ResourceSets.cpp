/*
 * Holds the table of images and sprite sheets and brings it into line with one screen's needs.
 * loadTexture() clears the progress flags, then sends each row to a load or an unload, and each
 * path ends by marking the row processed and announcing it. Asynchronous loads come back later
 * through onAsyncLoaded() with the row's index. The table is shared global state, and its rows
 * must stay in place once filled because events carry pointers to them.
 */
#include "screens/ResourceSets.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StringUtils.h"
#include "engine/TextureCache.h"
#include "foundation/TextTable.h"

using namespace engine;

std::vector<ResourceEntry> g_resourceTable;

namespace {

// One row's fixed part; the four flags stand for screen ids 0 to 3 in that order.
struct RowSpec {
    int isImage;
    std::array<bool, 4> neededIn;
};
constexpr bool Y = true, N = false;
constexpr RowSpec kSheetCommon{0, {Y, Y, Y, Y}};
constexpr RowSpec kSheetMenu{0, {Y, Y, Y, Y}};
constexpr RowSpec kSheetGame{0, {N, N, Y, Y}};
constexpr RowSpec kSheetMap{0, {N, Y, Y, Y}};
constexpr RowSpec kTableImage{1, {N, N, Y, Y}};
constexpr RowSpec kScreenImage{1, {Y, Y, Y, N}};
constexpr int kScreenImageRows = 17;

void announce(ResourceEntry& row)
{
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_resource_done),
                                                                       &row);
}

bool validScreen(int screenId) { return screenId >= 0 && screenId < ResourceSets::kScreenColumns; }

// The row's place in the table; the table never changes once filled.
size_t indexOf(const ResourceEntry& row) { return static_cast<size_t>(&row - g_resourceTable.data()); }

}  // namespace

void ResourceSets::fillTable()
{
    if (!g_resourceTable.empty()) return;
    // The order must match the run of name texts, because names are handed out by position.
    std::vector<RowSpec> specs{kSheetCommon, kSheetMenu, kSheetGame, kSheetMap, kTableImage};
    specs.insert(specs.end(), kScreenImageRows, kScreenImage);
    // Five listed rows plus 17 screen images make 22, and the build stops if the range of name
    // texts has another length.
    static_assert(textNumber(text_resource_row_last) - textNumber(text_resource_row_first) + 1 == 5 + kScreenImageRows);
    int offset = 0;
    for (const RowSpec& spec : specs) {
        ResourceEntry row;
        row.name = TextTable::getText(text_resource_row_first + offset++);
        row.isImage = spec.isImage;
        row.neededIn = spec.neededIn;
        g_resourceTable.push_back(row);
    }
}

std::string ResourceSets::imagePath(const ResourceEntry& row)
{
    return StringUtils::format(TextTable::getText(text_format_image_path), row.name.c_str());
}

std::string ResourceSets::frameListPath(const ResourceEntry& row)
{
    return StringUtils::format(TextTable::getText(text_format_frame_list_path), row.name.c_str());
}

void ResourceSets::loadTexture(int screenId)
{
    fillTable();
    if (!validScreen(screenId)) return;
    // Cleared in a pass of its own, before any row finishes. A listener called during the next
    // loop could otherwise see allProcessed() return true from the flags of the previous screen.
    for (ResourceEntry& row : g_resourceTable) row.processed = false;
    for (ResourceEntry& row : g_resourceTable) {
        if (row.neededIn[static_cast<size_t>(screenId)])
            loadEntry(row);
        else
            unloadEntry(row);
    }
}

void ResourceSets::loadEntry(ResourceEntry& row)
{
    if (row.async) {
        // The callback keeps the index, not a reference, and onAsyncLoaded() checks it against the
        // table size.
        const size_t index = indexOf(row);
        TextureCache::getInstance()->addImageAsync(imagePath(row),
                                                   [index](Texture2D* texture) { onAsyncLoaded(index, texture); });
        return;
    }
    if (row.isImage)
        row.loaded = TextureCache::getInstance()->addImage(imagePath(row)) != nullptr;
    else
        row.loaded = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(frameListPath(row), imagePath(row));
    if (!row.loaded) logMessage(LogLevel::Warning, "resources: %s did not load", row.name.c_str());
    // Set after a failure too, so waiting for allProcessed() does not hang on a missing file.
    row.processed = true;
    announce(row);
}

void ResourceSets::onAsyncLoaded(size_t index, Texture2D* texture)
{
    if (index >= g_resourceTable.size()) return;
    ResourceEntry& row = g_resourceTable[index];
    row.loaded = texture != nullptr;
    if (texture && !row.isImage) {
        // A sheet counts as loaded only when its frames are in.
        row.loaded = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(frameListPath(row), texture);
        // Comes after the frames are added, since they are built from this texture.
        TextureCache::getInstance()->removeTexture(texture);
    }
    if (!row.loaded) logMessage(LogLevel::Warning, "resources: %s did not load", row.name.c_str());
    row.processed = true;
    announce(row);
}

void ResourceSets::unloadEntry(ResourceEntry& row)
{
    if (row.isImage)
        TextureCache::getInstance()->removeTextureForKey(imagePath(row));
    else
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(frameListPath(row));
    row.loaded = false;
    row.processed = true;
    announce(row);
}

bool ResourceSets::isInWantedState(const ResourceEntry& row, int screenId)
{
    if (!validScreen(screenId)) return false;
    // A row the screen does not need is in its wanted state only when it is not loaded.
    return row.neededIn[static_cast<size_t>(screenId)] ? row.loaded : !row.loaded;
}

bool ResourceSets::allProcessed()
{
    // An empty table would pass the loop and look finished. Freshly filled rows are unprocessed,
    // so the answer is false until a load has run.
    fillTable();
    for (const ResourceEntry& row : g_resourceTable)
        if (!row.processed) return false;
    return true;
}
