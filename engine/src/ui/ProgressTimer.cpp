/*
 * Draws a sprite's image as a progress indicator, either a bar or a swept wedge, and animates it
 * with two interval actions. The numeric setters clamp their input and ask for a redraw; draw()
 * then builds the triangles anew in content coordinates and clips them to the stored part of the
 * image. ProgressTo reads its start value from the timer when it starts and feeds setPercentage(),
 * while ProgressFromTo puts its own start value in place of that reading.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "ui/ImageQuads.h"

namespace engine {

using ui::imageColor;
using ui::ImageSource;
using ui::QuadBuilder;

struct ProgressTimer::Geometry {
    QuadBuilder quads;
};

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return createWith<ProgressTimer>([&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

ProgressTimer::ProgressTimer() = default;

// Defined where Geometry is a complete type, which delete needs in order to run its destructor.
ProgressTimer::~ProgressTimer()
{
    delete _geometry;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite || !Node::init()) return false;
    // Allocated before setSprite(), so draw(), which returns early without a sprite, finds the
    // builder once there is one to draw.
    _geometry = new (std::nothrow) Geometry();
    if (!_geometry) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (!sprite || sprite == _sprite) return;
    _sprite = sprite;
    setContentSize(sprite->getContentSize());
    requestRedraw();
}

void ProgressTimer::setPercentage(float percentage)
{
    const float before = _percentage;
    _percentage = std::clamp(percentage, 0.f, 100.f);
    // std::clamp lets NaN through because its comparisons are all false; the self-comparison
    // catches it and stores 0.
    if (!(_percentage == _percentage)) _percentage = 0;  // NaN
    if (_percentage != before) requestRedraw();
}

// Fractions of the content size: the pivot of a radial sweep, or the point a bar shrinks towards.
// For a bar, x = 0 holds the left edge still and x = 1 the right.
void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    _midpoint = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
    requestRedraw();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    _rate = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
    requestRedraw();
}

namespace {

// Where a ray from `c` in direction `d` leaves the box (0, 0, w, h).
Vec2 boxExit(const Vec2& c, const Vec2& d, float w, float h)
{
    // t becomes the nearest distance along d to a side it heads for; components near zero are
    // skipped to avoid dividing by them. From (50, 50) along (0, 1) in a 100 by 100 box, t = 50
    // and the exit is (50, 100).
    float t = 1e30f;
    if (d.x > 1e-7f) t = std::min(t, (w - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (h - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -c.y / d.y);
    if (t > 1e29f) t = 0;
    return c + d * std::max(0.f, t);
}

}  // namespace

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (!renderer || !_sprite || _percentage <= 0) return;
    ImageSource img = ImageSource::fromSprite(_sprite);
    if (!img.valid()) return;
    const Size& size = getContentSize();
    float W = size.width, H = size.height;
    if (W <= 0 || H <= 0 || img.originalSize.width <= 0 || img.originalSize.height <= 0) return;

    // The content box maps onto the original image; the stored region is the clip.
    Rect region = img.regionInOriginal();
    float kx = W / img.originalSize.width, ky = H / img.originalSize.height;
    Rect box(0, 0, W, H);
    Rect boxSrc(-region.origin.x, -region.origin.y, img.originalSize.width, img.originalSize.height);
    // With a 100 by 100 original drawn at 200 by 200, a region at (10, 20) sized 60 by 50 gives
    // the clip (20, 40, 120, 100).
    Rect clip(region.origin.x * kx, region.origin.y * ky, region.size.width * kx, region.size.height * ky);

    Color4B c = imageColor(this, _sprite);
    QuadBuilder& q = _geometry->quads;
    q.clear();
    float a = _percentage / 100;
    auto tri = [&](Vec2 p0, Vec2 p1, Vec2 p2) {
        Vec2 t[3] = {p0, p1, p2};
        q.addTriangle(img, t, box, boxSrc, clip, c);
    };
    if (_type == Type::BAR) {
        // A rate of 0 keeps an axis at full extent, 1 scales it with the percentage. At 25 percent
        // with rate 1, midpoint 0.5 and W = 200, fx = 0.25 and the bar runs from x = 75 to 125.
        float fx = 1 - _rate.x * (1 - a), fy = 1 - _rate.y * (1 - a);
        float x0 = _midpoint.x * (1 - fx) * W, x1 = x0 + fx * W;
        float y0 = _midpoint.y * (1 - fy) * H, y1 = y0 + fy * H;
        tri(Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1));
        tri(Vec2(x0, y1), Vec2(x1, y0), Vec2(x1, y1));
    } else if (a >= 1) {
        tri(Vec2(0, 0), Vec2(W, 0), Vec2(0, H));
        tri(Vec2(0, H), Vec2(W, 0), Vec2(W, H));
    } else {
        float sweep = a * kTwoPi;
        float side = _reverse ? -1.f : 1.f;
        Vec2 centre(_midpoint.x * W, _midpoint.y * H);
        auto dir = [&](float theta) { return Vec2(side * std::sin(theta), std::cos(theta)); };
        // Corners in the order the sweep meets them.
        std::vector<std::pair<float, Vec2>> corners;
        for (Vec2 k : {Vec2(0, 0), Vec2(W, 0), Vec2(0, H), Vec2(W, H)}) {
            Vec2 d = k - centre;
            // A pivot lying on a corner has no direction to it, so that corner is left out.
            if (d.lengthSquared() < 1e-12f) continue;
            float theta = std::atan2(side * d.x, d.y);
            // atan2 yields negative angles for the second half turn; the shift makes them
            // comparable with sweep, which runs from 0 upwards.
            if (theta < 0) theta += kTwoPi;
            corners.emplace_back(theta, k);
        }
        std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
        std::vector<Vec2> rim{boxExit(centre, dir(0), W, H)};
        // Strict bounds, because boxExit() already supplies the points at angle 0 and at sweep.
        for (const auto& k : corners)
            if (k.first > 0 && k.first < sweep) rim.push_back(k.second);
        rim.push_back(boxExit(centre, dir(sweep), W, H));
        for (size_t i = 0; i + 1 < rim.size(); ++i) tri(centre, rim[i], rim[i + 1]);
    }
    q.submit(renderer, this, transform, img.texture, _sprite->getBlendFunc(), _programState, c, _globalZOrder);
}

// ---------------------------------------------------------------- actions

ProgressTo* ProgressTo::create(float duration, float percent)
{
    return createAutoreleased<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent)
{
    _to = percent;
    return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const
{
    return ProgressTo::create(_duration, _to);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    _from = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t)
{
    // The end value is set directly at t == 1, so rounding in the interpolation cannot miss it.
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target))
        timer->setPercentage(t == 1.f ? _to : _from + (_to - _from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to)
{
    return createAutoreleased<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to)
{
    // Kept apart from _from, which ProgressTo::startWithTarget() overwrites at each start.
    _start = from;
    return ProgressTo::init(duration, to);
}

ProgressFromTo* ProgressFromTo::clone() const
{
    return ProgressFromTo::create(_duration, _start, _to);
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ProgressTo::startWithTarget(target);
    // Must follow the base call, which has just set _from to the timer's current percentage.
    _from = _start;
}

}  // namespace engine
