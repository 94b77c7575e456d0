#pragma once
// Sprite: a textured quad.
//
// - Made from a file (through the texture cache and the search paths), a
//   sprite frame, a frame name (from the sprite-frame cache) or a texture.
//   Factories return null when the file, frame or texture is missing.
//   `create()` makes an empty sprite: no texture, zero size; a texture rect
//   then gives a solid rectangle of the node's colour.
// - Content size: the texture's pixel size for a file or texture, the frame's
//   original (untrimmed) size for a frame; setTextureRect sets it to the
//   rect's size. Anchor (0.5, 0.5).
// - setTexture (file or texture) shows the whole new texture: the rect and
//   content size become its size. A rect may reach outside the texture; with
//   repeat wrapping the texture tiles there.
// - Colour: the displayed colour and opacity tint the texture (vertex colour).
//   Blend: straight-alpha textures default to {SRC_ALPHA, ONE_MINUS_SRC_ALPHA},
//   premultiplied ones to {ONE, ONE_MINUS_SRC_ALPHA}, until setBlendFunc sets one.
// - Flipping mirrors the image (and a trimmed frame's offset) inside the
//   content box.
// - getSpriteFrame(): the frame shown; for a sprite made from a file or a
//   texture, a frame of its texture and rect (null for an empty sprite).

#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Loads through the texture cache; a file that does not load leaves the
    // sprite as it was (logged).
    virtual void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    // Rect in texture pixels (x right, y down); content size := rect size.
    virtual void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Offset of a trimmed frame's centre from the content box's centre.
    const Vec2& getOffsetPosition() const { return _unflippedOffset; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // A name missing from the cache leaves the sprite as it was (logged).
    virtual void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blend; }
    // Picks the blend and the opacity rule from the texture; overridable.
    virtual void updateBlendFunc();
    // With true, the vertex colour's RGB is scaled by the opacity
    // (premultiplied drawing).
    virtual void setOpacityModifyRGB(bool modify)
    {
        _opacityModifyRGB = modify;
        requestRedraw();
    }
    virtual bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // The four corners in node space and their texture coordinates (bottom
    // left, bottom right, top left, top right), as drawn.
    const Vertex* getQuad() const;

protected:
    void updateQuad() const;

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffset;
    bool _flippedX = false, _flippedY = false;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool _blendSetByUser = false;
    bool _opacityModifyRGB = false;
    mutable SpriteFrame* _spriteFrame = nullptr;  // shown frame, or made on demand
    mutable Vertex _quad[4];
    mutable bool _quadDirty = true;
    mutable Size _quadContentSize;
};

}  // namespace engine
