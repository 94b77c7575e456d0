/*
 * Describes one image inside a texture: its region, whether it is stored rotated, and the offset
 * and original size that undo trimming. The create methods and clone end in initWithTexture.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // No trimming: the original size is the region's own and the offset is zero.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    return createWith<SpriteFrame>([&](SpriteFrame* f) { return f->initWithTexture(texture, rect, rotated, offset, originalSize); });
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect)
{
    // A texture that fails to load comes through as null and is refused by initWithTexture.
    return createWithTexture(TextureCache::getInstance()->addImage(textureFile), rect);
}

SpriteFrame::~SpriteFrame() = default;

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize)
{
    if (!texture) return false;
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    // The region stays, so it must also fit the new texture. Sprites already showing this frame
    // keep the texture they took from it.
    _texture = texture;
}

SpriteFrame* SpriteFrame::clone() const
{
    return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
}

}  // namespace engine
