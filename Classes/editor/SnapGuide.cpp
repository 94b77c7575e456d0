/*
 * Creates the four kinds of snap guide and does their drawing and snapping geometry. Both
 * factories pick the subclass through allocate and then fill in the two points. Nothing is derived
 * from those points in advance, so a and b may be changed between calls. The align methods change
 * p only when they return true, which they also do when p already lies on the guide.
 */
#include "editor/SnapGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawNode.h"
#include "table/ShotGeometry.h"

using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;

const float g_snapTolerance = 8.0f;

namespace {
constexpr unsigned kPointSegments = 16;
constexpr unsigned kEllipseSegments = 64;

SnapGuide* allocate(SnapGuideKind kind)
{
    // The nothrow form gives null when memory runs out, so a null result means either that or an
    // unknown kind.
    switch (kind) {
    case kPointGuide: return new (std::nothrow) PointGuide();
    case kLineGuide: return new (std::nothrow) LineGuide();
    case kRectGuide: return new (std::nothrow) RectGuide();
    case kEllipseGuide: return new (std::nothrow) EllipseGuide();
    default: return nullptr;
    }
}

bool snapAxis(float& v, float first, float second)
{
    // The first edge wins when both are in reach, even if the second is nearer: with edges 100 and
    // 110, 107 becomes 100.
    if (std::fabs(v - first) <= g_snapTolerance) {
        v = first;
        return true;
    }
    if (std::fabs(v - second) <= g_snapTolerance) {
        v = second;
        return true;
    }
    return false;
}
}  // namespace

SnapGuide* SnapGuide::create(const SnapGuide* templateGuide)
{
    if (!templateGuide) return nullptr;
    SnapGuide* guide = allocate(templateGuide->kind);
    if (!guide) return nullptr;
    guide->a = templateGuide->a;
    guide->b = templateGuide->b;
    guide->autorelease();
    return guide;
}

std::unique_ptr<SnapGuide> SnapGuide::make(SnapGuideKind kind, const Vec2& a, const Vec2& b)
{
    std::unique_ptr<SnapGuide> guide(allocate(kind));
    if (guide) {
        guide->a = a;
        guide->b = b;
    }
    return guide;
}

void PointGuide::draw(DrawNode* canvas, const Color4F& colour) const
{
    canvas->drawCircle(a, kDrawRadius, 0, kPointSegments, false, colour);
}

bool PointGuide::align(Vec2& p) const
{
    if (p.distance(a) > g_snapTolerance) return false;
    p = a;
    return true;
}

void LineGuide::draw(DrawNode* canvas, const Color4F& colour) const { canvas->drawLine(a, b, colour); }

bool LineGuide::align(Vec2& p) const
{
    if (a == b) return false;  // no direction: the line's geometry is undefined
    const float d = ShotGeometry::distanceToLine(p, a, b);
    // Written as a negated comparison so that a NaN distance is rejected too.
    if (!(d <= g_snapTolerance)) return false;
    p = p + ShotGeometry::normalTowards(a, b, p) * -d;
    return true;
}

void RectGuide::draw(DrawNode* canvas, const Color4F& colour) const { canvas->drawRect(a, b, colour); }

bool RectGuide::align(Vec2& p) const
{
    // Both axes are tried before the results are combined; a short-circuit would skip y once x had
    // snapped, and corners would not catch both.
    const bool x = snapAxis(p.x, a.x, b.x);
    const bool y = snapAxis(p.y, a.y, b.y);
    return x || y;
}

void EllipseGuide::draw(DrawNode* canvas, const Color4F& colour) const
{
    const Vec2 c = (a + b) / 2;
    const float rx = std::fabs(a.x - b.x) / 2;
    const float ry = std::fabs(a.y - b.y) / 2;
    const float r = std::max(rx, ry);
    // The longer half-axis is the radius and the other axis is scaled down: a 200 by 100 box gives
    // r 100, sx 1, sy 0.5. An empty box keeps both scales at 1 instead of dividing by zero.
    const float sx = r > 0 ? rx / r : 1;
    const float sy = r > 0 ? ry / r : 1;
    canvas->drawCircle(c, r, 0, kEllipseSegments, false, sx, sy, colour);
}

bool EllipseGuide::align(Vec2& p) const
{
    const Vec2 c = (a + b) / 2;
    const float rx = std::fabs(a.x - b.x) / 2;
    const float ry = std::fabs(a.y - b.y) / 2;
    // Cross-multiplying the radii avoids dividing by a zero one. A rim point maps to itself: with
    // rx 100, ry 50 and an offset of (60, 40), atan2(4000, 3000) has cosine 0.6 and sine 0.8,
    // giving (60, 40) again. Elsewhere q is not always the nearest rim point.
    const float t = std::atan2(rx * (p.y - c.y), ry * (p.x - c.x));
    const Vec2 q(c.x + rx * std::cos(t), c.y + ry * std::sin(t));
    if (p.distance(q) > g_snapTolerance) return false;
    p = q;
    return true;
}
