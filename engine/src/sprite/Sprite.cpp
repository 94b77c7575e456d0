/*
 * Draws a rectangle of a texture as a quad, with trimming, rotation in the sheet and flipping
 * taken into account. The inits lead to setTexture and setTextureRect or to setSpriteFrame, which
 * store the region and mark the quad dirty; updateQuad rebuilds it when draw or getQuad next needs
 * it. The sprite holds one reference to its texture and one to its frame, if it has one. The frame
 * must describe the region shown, so changing the region by hand drops it.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/ShaderProgram.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "renderer/DrawUtil.h"

namespace engine {

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() = default;

Sprite::~Sprite()
{
    if (_spriteFrame) _spriteFrame->release();
    if (_texture) _texture->release();
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* t = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    // An empty name or a failed load arrives here as null and makes the init fail.
    return initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    Texture2D* t = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    return t && initWithTexture(t, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture || !init()) return false;
    setTexture(texture);
    // Has to follow setTexture, which resets the region to the whole texture.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !frame->getTexture() || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!f) logMessage(LogLevel::Warning, "sprite: no frame named '%s'", name.c_str());
    // A missing name is passed on as null, which the init refuses.
    return initWithSpriteFrame(f);
}

void Sprite::setTexture(const std::string& file)
{
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        logMessage(LogLevel::Warning, "sprite: texture '%s' does not load", file.c_str());
        // The sprite keeps its present look when the file does not load.
        return;
    }
    setTexture(t);
    setTextureRect(Rect(Vec2::ZERO, t->getContentSize()));  // also when it is the same texture
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture != _texture) {
        // The new texture is retained before the old one goes, in case the old one's release would
        // take it along.
        if (texture) texture->retain();
        if (_texture) _texture->release();
        _texture = texture;
        updateBlendFunc();
        if (texture) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    }
    // Needed when the texture is set to null, where setTextureRect is not called, and when the
    // frame was given another texture after the sprite took it.
    if (_spriteFrame && _spriteFrame->getTexture() != texture) {
        _spriteFrame->release();
        _spriteFrame = nullptr;
    }
    _quadDirty = true;
    requestRedraw();
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    _unflippedOffset = Vec2::ZERO;
    setContentSize(untrimmedSize);
    // The frame no longer describes the region; getSpriteFrame makes a new one on demand. The
    // arguments are copied before this release because they may refer into the frame.
    if (_spriteFrame) {
        _spriteFrame->release();
        _spriteFrame = nullptr;
    }
    _quadDirty = true;
    requestRedraw();
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    // Retained before the old frame is released below, so that setting the current frame again
    // cannot destroy it. The fields are filled here and not through setTextureRect, which would
    // zero the offset and drop the frame.
    frame->retain();
    Texture2D* t = frame->getTexture();
    if (t != _texture) {
        if (t) t->retain();
        if (_texture) _texture->release();
        _texture = t;
        updateBlendFunc();
    }
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    _unflippedOffset = frame->getOffset();
    setContentSize(frame->getOriginalSize());
    if (_spriteFrame) _spriteFrame->release();
    _spriteFrame = frame;
    _quadDirty = true;
    requestRedraw();
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!f) {
        logMessage(LogLevel::Warning, "sprite: no frame named '%s'", name.c_str());
        return;
    }
    setSpriteFrame(f);
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    if (!_spriteFrame && _texture) {
        // Built from the current region on first request and kept. The sprite owns this reference,
        // so callers must retain the frame to keep it past the next region change.
        _spriteFrame = new SpriteFrame();
        _spriteFrame->initWithTexture(_texture, _rect, _rectRotated, _unflippedOffset, _contentSize);
    }
    return _spriteFrame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    // Compares by value, so a clone of the shown frame also matches. The original size is not
    // compared.
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _unflippedOffset;
}

void Sprite::setFlippedX(bool flipped)
{
    _flippedX = flipped;
    _quadDirty = true;
    requestRedraw();
}

void Sprite::setFlippedY(bool flipped)
{
    _flippedY = flipped;
    _quadDirty = true;
    requestRedraw();
}

void Sprite::setBlendFunc(const BlendFunc& blend)
{
    _blend = blend;
    // From now on a texture change leaves the blend function alone.
    _blendSetByUser = true;
    requestRedraw();
}

void Sprite::updateBlendFunc()
{
    bool pre = _texture && _texture->hasPremultipliedAlpha();
    if (!_blendSetByUser) _blend = pre ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Follows the texture even when the user chose the blend, since it depends on how the pixels
    // are stored. draw passes it on for the vertex colour.
    _opacityModifyRGB = pre;
}

void Sprite::updateQuad() const
{
    // The content size is compared as well because it can change without the dirty flag being set.
    if (!_quadDirty && _quadContentSize == _contentSize) return;
    _quadDirty = false;
    _quadContentSize = _contentSize;
    Vec2 off = _unflippedOffset;
    if (_flippedX) off.x = -off.x;
    if (_flippedY) off.y = -off.y;
    // Centres the trimmed region in the content size, then shifts it by the offset. Content width
    // 100, region width 60 and offset 5 give x from 25 to 85; flipped, the offset is -5 and x runs
    // from 15 to 75, the exact mirror image.
    float x1 = off.x + (_contentSize.width - _rect.size.width) / 2;
    float y1 = off.y + (_contentSize.height - _rect.size.height) / 2;
    float x2 = x1 + _rect.size.width;
    float y2 = y1 + _rect.size.height;

    // Texture coordinates of the image's corners: TL, TR, BL, BR.
    Vec2 tl, tr, bl, br;
    float tw = _texture ? static_cast<float>(_texture->getPixelsWide()) : 1;
    float th = _texture ? static_cast<float>(_texture->getPixelsHigh()) : 1;
    if (!_rectRotated) {
        float l = _rect.origin.x / tw, r = (_rect.origin.x + _rect.size.width) / tw;
        float t = _rect.origin.y / th, b = (_rect.origin.y + _rect.size.height) / th;
        tl = {l, t}, tr = {r, t}, bl = {l, b}, br = {r, b};
    } else {
        // Stored turned clockwise: the image's top edge runs down the region's right side.
        float l = _rect.origin.x / tw, r = (_rect.origin.x + _rect.size.height) / tw;
        float t = _rect.origin.y / th, b = (_rect.origin.y + _rect.size.width) / th;
        tl = {r, t}, tr = {r, b}, bl = {l, t}, br = {l, b};
    }
    // Without a texture there is no region to map, so the four corners share one point.
    if (!_texture) tl = tr = bl = br = Vec2(0.5f, 0.5f);
    // Flipping swaps texture coordinates only. The position was already mirrored through the
    // offset above, and a trimmed image needs both.
    if (_flippedX) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (_flippedY) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    // Vertex order is bottom left, bottom right, top left, top right. The colour stays white here;
    // draw sets the real one.
    _quad[0] = {x1, y1, 0, Color4B::WHITE, bl.x, bl.y};
    _quad[1] = {x2, y1, 0, Color4B::WHITE, br.x, br.y};
    _quad[2] = {x1, y2, 0, Color4B::WHITE, tl.x, tl.y};
    _quad[3] = {x2, y2, 0, Color4B::WHITE, tr.x, tr.y};
}

const Vertex* Sprite::getQuad() const
{
    updateQuad();
    // Points into the sprite, so a later rebuild changes what the caller sees.
    return _quad;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (!renderer || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    updateQuad();
    Color4B c = drawutil::vertexColor(this, _opacityModifyRGB);
    // Colouring a copy lets colour and opacity change from draw to draw without rebuilding the
    // quad.
    Vertex v[4] = {_quad[0], _quad[1], _quad[2], _quad[3]};
    for (auto& vx : v) vx.color = c;
    drawutil::addQuad(renderer,
                      {.node = this, .texture = _texture, .programState = _programState, .blend = _blend,
                       .transform = transform, .color = c},
                      v, _globalZOrder);
}

}  // namespace engine
