/*
 * Shows one image stretched over a node's content box, either as nine slices or as a single quad.
 * Each image change ends in adopt(), which swaps the inner sprite and resets the content size, so
 * a custom size must be set after the image. The inner sprite serves as a source: draw() reads its
 * texture region, colour and blend and builds quads from them. _frameName is kept only for images
 * that came from the frame cache by name.
 */
#include "engine/ui/NineSliceSprite.h"

#include <new>

#include "engine/Log.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "ui/ImageQuads.h"

namespace engine::ui {

struct NineSliceSprite::Geometry {
    QuadBuilder quads;
};

namespace {

template <class F>
NineSliceSprite* make(F&& load)
{
    // load runs only after init() has succeeded, and a false from either is what createWith gets.
    return createWith<NineSliceSprite>([&](NineSliceSprite* n) { return n->init() && load(n); });
}

}  // namespace

NineSliceSprite* NineSliceSprite::create()
{
    return make([](NineSliceSprite*) { return true; });
}

NineSliceSprite* NineSliceSprite::create(const std::string& file)
{
    // An empty file name counts as success and gives a node without an image.
    return make([&](NineSliceSprite* n) { return n->setImage(file, TextureResType::LOCAL); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name)
{
    return make([&](NineSliceSprite* n) { return n->setImage(name, TextureResType::PLIST); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return make([&](NineSliceSprite* n) { return n->setSpriteFrame(frame); });
}

NineSliceSprite::NineSliceSprite() = default;

NineSliceSprite::~NineSliceSprite()
{
    delete _geometry;
}

bool NineSliceSprite::init()
{
    if (!Node::init()) return false;
    _geometry = new (std::nothrow) Geometry();
    if (!_geometry) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void NineSliceSprite::adopt(Sprite* sprite)
{
    _sprite = sprite;
    // Also runs after a failed load, which therefore empties the node and drops its size to zero.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
    requestRedraw();
}

bool NineSliceSprite::setImage(const std::string& name, TextureResType type)
{
    if (name.empty()) {
        clearImage();
        return true;
    }
    Sprite* s = nullptr;
    if (type == TextureResType::PLIST) {
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            s = Sprite::createWithSpriteFrame(f);
        if (!s) logMessage(LogLevel::Warning, "NineSliceSprite: no sprite frame %s", name.c_str());
    } else {
        s = Sprite::create(name);
        if (!s) logMessage(LogLevel::Warning, "NineSliceSprite: image %s did not load", name.c_str());
    }
    adopt(s);
    // Only a cached frame that loaded leaves a name here; a file image or a failed load clears any
    // earlier one.
    _frameName = s && type == TextureResType::PLIST ? name : std::string();
    return s != nullptr;
}

bool NineSliceSprite::setSpriteFrame(SpriteFrame* frame)
{
    // A null frame clears the image and reports false, unlike an empty name in setImage(), which
    // reports true.
    Sprite* s = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
    adopt(s);
    _frameName.clear();
    return s != nullptr;
}

void NineSliceSprite::clearImage()
{
    adopt(nullptr);
    _frameName.clear();
}

Size NineSliceSprite::getOriginalSize() const
{
    return _sprite ? _sprite->getContentSize() : Size::ZERO;
}

void NineSliceSprite::resetToOriginalSize()
{
    setContentSize(getOriginalSize());
}

void NineSliceSprite::setState(State state)
{
    if (_state == state) return;
    _state = state;
    requestRedraw();
}

void NineSliceSprite::setBlendFunc(const BlendFunc& blend)
{
    _blend = blend;
    _blendSet = true;
    requestRedraw();
}

BlendFunc NineSliceSprite::getBlendFunc() const
{
    // A blend set by the caller wins over the sprite's own, and stays in force when the image
    // changes.
    if (_blendSet || !_sprite) return _blend;
    return _sprite->getBlendFunc();
}

void NineSliceSprite::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (!renderer || !_sprite) return;
    ImageSource img = ImageSource::fromSprite(_sprite);
    if (!img.valid()) return;
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;

    Color4B c = imageColor(this, _sprite);
    QuadBuilder& q = _geometry->quads;
    q.clear();
    if (_scale9) {
        Rect src[9], dst[9];
        nineSliceRects(img.size(), _capInsets, size, src, dst);
        for (int i = 0; i < 9; ++i) q.addQuad(img, dst[i], src[i], c);
    } else {
        // The original image maps onto the content box; a trimmed region sits inside it.
        Rect region = img.regionInOriginal();
        float kx = img.originalSize.width > 0 ? size.width / img.originalSize.width : 0;
        float ky = img.originalSize.height > 0 ? size.height / img.originalSize.height : 0;
        // With a 100x50 original shown at 200x100 both factors are 2, so a trimmed region at (10,
        // 5) sized 80x40 lands at (20, 10) sized 160x80.
        Rect dst(region.origin.x * kx, region.origin.y * ky, region.size.width * kx, region.size.height * ky);
        q.addQuad(img, dst, Rect(0, 0, img.rect.size.width, img.rect.size.height), c);
    }
    ProgramState* state = _programState ? _programState : _sprite->getProgramState();
    // GRAY replaces whichever program state was picked above, including a custom one.
    if (_state == State::GRAY)
        state = ProgramState::getOrCreateWithProgram(
            ShaderCache::getInstance()->getProgram(ShaderProgram::GRAYSCALE));
    q.submit(renderer, this, transform, img.texture, getBlendFunc(), state, c, _globalZOrder);
}

}  // namespace engine::ui
