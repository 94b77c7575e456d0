/*
 * Draws an image filled to a percentage of the widget's width. loadTexture() and setPercent()
 * store state and ask for a redraw; draw() then works out the filled strip and rebuilds its quads.
 * The quad storage is made in init(), so draw() relies on init() having succeeded.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <new>

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "ui/ImageQuads.h"

namespace engine::ui {

struct LoadingBar::Geometry {
    QuadBuilder quads;
};

LoadingBar* LoadingBar::create()
{
    return createAutoreleased<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& image, TextureResType type, float percent)
{
    LoadingBar* b = create();
    if (!b) return nullptr;
    // A failed load does not stop creation: the caller still gets a bar, which draws nothing until
    // an image is loaded.
    b->loadTexture(image, type);
    b->setPercent(percent);
    return b;
}

LoadingBar::LoadingBar() = default;

LoadingBar::~LoadingBar()
{
    delete _geometry;
}

bool LoadingBar::init()
{
    if (!Widget::init()) return false;
    _geometry = new (std::nothrow) Geometry();
    return _geometry != nullptr;
}

void LoadingBar::loadTexture(const std::string& image, TextureResType type)
{
    Sprite* s = nullptr;
    if (!image.empty()) {
        if (type == TextureResType::PLIST) {
            if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(image))
                s = Sprite::createWithSpriteFrame(f);
        } else {
            s = Sprite::create(image);
        }
        if (!s) logMessage(LogLevel::Warning, "LoadingBar: image %s did not load", image.c_str());
    }
    _sprite = s;
    if (_ignoreSize && _sprite) setAdaptedContentSize(_sprite->getTextureRect().size);
    requestRedraw();
}

void LoadingBar::setPercent(float percent)
{
    const float before = _percent;
    _percent = std::clamp(percent, 0.f, 100.f);
    if (!(_percent == _percent)) _percent = 0;  // NaN
    if (_percent != before) requestRedraw();
}

void LoadingBar::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (!renderer || !_sprite || _percent <= 0) return;
    ImageSource img = ImageSource::fromSprite(_sprite);
    if (!img.valid()) return;
    const Size& size = getContentSize();
    float a = _percent / 100;
    float w = size.width * a;
    if (w <= 0 || size.height <= 0) return;
    // LEFT fills from the left edge; otherwise the strip ends at the right edge: 25% of a 200 wide
    // bar is 50 wide and starts at 150.
    float x0 = _direction == Direction::LEFT ? 0 : size.width - w;
    Color4B c = imageColor(this, _sprite);
    QuadBuilder& q = _geometry->quads;
    q.clear();
    Size is = img.size();
    if (_scale9) {
        Rect src[9], dst[9];
        // The whole image is fitted into the shortened strip here, not cut as in the plain case
        // below.
        nineSliceRects(is, _capInsets, Size(w, size.height), src, dst);
        for (int i = 0; i < 9; ++i) {
            Rect d = dst[i];
            d.origin.x += x0;
            q.addQuad(img, d, src[i], c);
        }
    } else {
        // The source is cut by the same fraction, so the image is revealed rather than squeezed:
        // at 25% an 80 wide image shows 20, taken from 60 onwards when filling from the right.
        float sw = is.width * a;
        float sx = _direction == Direction::LEFT ? 0 : is.width - sw;
        q.addQuad(img, Rect(x0, 0, w, size.height), Rect(sx, 0, sw, is.height), c);
    }
    q.submit(renderer, this, transform, img.texture, _sprite->getBlendFunc(), _programState, c, _globalZOrder);
}

}  // namespace engine::ui
