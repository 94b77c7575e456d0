/*
 * Gives the cells of a recycling strip their pictures. The base class decides which indices are in
 * view and calls back into createCell and fillCell; this class picks the image and runs the
 * owner's hooks. Updates are held back while there is nothing to show.
 */
#include "screens/BackgroundStrip.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {
void showImage(Sprite* sprite, const std::string& name, ui::TextureResType type)
{
    if (type == ui::TextureResType::PLIST)
        sprite->setSpriteFrame(name);
    else
        sprite->setTexture(name);
}
}  // namespace

BackgroundStrip* BackgroundStrip::create(const std::string& name, ui::TextureResType type)
{
    auto* strip = createAutoreleased<BackgroundStrip>();
    // Set after creation, because init clears the image settings.
    if (strip) strip->setTexture(name, type);
    return strip;
}

BackgroundStrip* BackgroundStrip::create(NameFunction function, ui::TextureResType type)
{
    auto* strip = createAutoreleased<BackgroundStrip>();
    if (strip) strip->setNameFunction(std::move(function), type);
    return strip;
}

bool BackgroundStrip::init()
{
    if (!CellStrip::init()) return false;
    imageName = TextTable::getText(text_default_string);
    imageType = ui::TextureResType::LOCAL;
    nameFunction = nullptr;
    nameType = ui::TextureResType::LOCAL;
    createCellHook = nullptr;
    fillCellHook = nullptr;
    return true;
}

void BackgroundStrip::setTexture(const std::string& name, ui::TextureResType type)
{
    imageName = name;
    imageType = type;
}

void BackgroundStrip::setNameFunction(NameFunction function, ui::TextureResType type)
{
    nameFunction = std::move(function);
    nameType = type;
}

// Sprite frames must already be in the cache, whereas a file is loaded on demand by the test
// itself.
bool BackgroundStrip::fixedImageAvailable() const
{
    if (imageType == ui::TextureResType::PLIST)
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(imageName) != nullptr;
    return !imageName.empty() && TextureCache::getInstance()->addImage(imageName) != nullptr;
}

void BackgroundStrip::update(float dt)
{
    // With a name function the names aren't tested beforehand; a fixed image is tested at every
    // update, so the strip starts by itself once the image turns up.
    if (nameFunction || fixedImageAvailable()) CellStrip::update(dt);
}

Node* BackgroundStrip::createCell()
{
    Sprite* cell = Sprite::create();
    cell->setAnchorPoint(Vec2(0, 0));
    if (createCellHook) createCellHook(cell);
    return cell;
}

// The name function wins over a fixed image. This runs for each cell in view at every update, so
// the function and the hook should be cheap and must allow for repeats with the same index. The
// cast relies on createCell making sprites.
void BackgroundStrip::fillCell(Node* node, int index)
{
    auto* cell = static_cast<Sprite*>(node);
    if (nameFunction)
        showImage(cell, nameFunction(index), nameType);
    else if (!imageName.empty())
        showImage(cell, imageName, imageType);
    if (fillCellHook) fillCellHook(cell, index);
}
