// Fuzzes the sprite-sheet reader with arbitrary frame lists, on a texture of
// its own so that every input reaches the frames.
#include "engine/Image.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "support.h"

namespace {

engine::Texture2D* sheetTexture()
{
    static engine::Texture2D* texture = [] {
        std::vector<uint8_t> px(64 * 32 * 4, 0x80);
        auto* t = new engine::Texture2D();  // kept for the whole run
        if (!t->initWithRGBA(px.data(), 64, 32)) fuzz::fail("sheet_fuzz", "no texture");
        return t;
    }();
    return texture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeInput(data, size, "sheet.json");
    auto* frames = engine::SpriteFrameCache::getInstance();
    if (frames->addSpriteFramesWithFile(path, sheetTexture())) {
        if (!frames->isSpriteFramesWithFileLoaded(path)) fuzz::fail("sheet_fuzz", "loaded, but not known as loaded");
        frames->removeSpriteFramesFromFile(path);
        if (frames->getSpriteFrameCount() != 0) fuzz::fail("sheet_fuzz", "removing the sheet left frames");
    }
    fuzz::dropEngineObjects();
    return 0;
}
