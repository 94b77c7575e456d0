#pragma once
// A sprite frame: a region of a texture with what a sprite needs to show it
// as if it were the whole original image.
//
// - rect: the region in texture pixels (x right, y down from the texture's
//   top left), with the frame's own width and height as it is shown. A
//   rotated frame is stored turned 90 degrees clockwise in the texture, so it
//   occupies rect.size.height x rect.size.width there.
// - offset: where the centre of the (trimmed) region lies relative to the
//   centre of the original image, in pixels, x right, y up.
// - originalSize: the untrimmed image's size; a sprite's content size.

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // The whole texture, or a rect of it; null for a null texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    // Through the texture cache; null when the file does not load.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);

    ~SpriteFrame() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    // A new frame with the same values (autoreleased).
    SpriteFrame* clone() const;

    SpriteFrame() = default;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
