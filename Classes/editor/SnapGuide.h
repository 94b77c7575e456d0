#pragma once
// Snap guides: a point, line, rectangle or ellipse in table-area space that
// a ball dragged or nudged with Shift held is pulled onto, and that draws
// itself into a draw node in the colour its layer gives it.
//
// Every guide snaps within g_snapTolerance (8 table pixels) of itself:
//   - PointGuide (kind 1): onto a;
//   - LineGuide (kind 2): onto the foot of the perpendicular on the infinite
//     line through a and b; a guide with a == b is no line and snaps nothing
//     (it is still kept and drawn);
//   - RectGuide (kind 4): the axis-aligned rectangle with corners a and b;
//     x snaps to a.x or else b.x, y to a.y or else b.y, each on its own;
//   - EllipseGuide (kind 8): the ellipse inscribed in the a-b box, onto the
//     rim point at the parametric angle of p.
//
// Reference counted. `create` makes an autoreleased clone for the retaining
// guide lists; `make` a plain one that its owner deletes (the guide being
// drawn). Engine thread only.

#include <memory>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class DrawNode;
}

using SnapGuideKind = int;
constexpr SnapGuideKind kPointGuide = 1;
constexpr SnapGuideKind kLineGuide = 2;
constexpr SnapGuideKind kRectGuide = 4;
constexpr SnapGuideKind kEllipseGuide = 8;

extern const float g_snapTolerance;

class SnapGuide : public engine::Ref {
public:
    // A clone of the template's kind and points, autoreleased; null for a
    // null template or an unknown kind.
    static SnapGuide* create(const SnapGuide* templateGuide);
    // A new guide of `kind` with the given points, owned by the caller and
    // never autoreleased; null for an unknown kind.
    static std::unique_ptr<SnapGuide> make(SnapGuideKind kind, const engine::Vec2& a = engine::Vec2(),
                                           const engine::Vec2& b = engine::Vec2());

    virtual void draw(engine::DrawNode* canvas, const engine::Color4F& colour) const = 0;
    // Moves p onto the guide when it lies within the tolerance; whether it moved.
    virtual bool align(engine::Vec2& p) const = 0;

    SnapGuideKind kind = 0;
    engine::Vec2 a;
    engine::Vec2 b;

protected:
    explicit SnapGuide(SnapGuideKind k) : kind(k) {}
};

class PointGuide : public SnapGuide {
public:
    static constexpr float kDrawRadius = 10;
    PointGuide() : SnapGuide(kPointGuide) {}
    void draw(engine::DrawNode* canvas, const engine::Color4F& colour) const override;
    bool align(engine::Vec2& p) const override;
};

class LineGuide : public SnapGuide {
public:
    LineGuide() : SnapGuide(kLineGuide) {}
    void draw(engine::DrawNode* canvas, const engine::Color4F& colour) const override;
    bool align(engine::Vec2& p) const override;
};

class RectGuide : public SnapGuide {
public:
    RectGuide() : SnapGuide(kRectGuide) {}
    void draw(engine::DrawNode* canvas, const engine::Color4F& colour) const override;
    bool align(engine::Vec2& p) const override;
};

class EllipseGuide : public SnapGuide {
public:
    EllipseGuide() : SnapGuide(kEllipseGuide) {}
    void draw(engine::DrawNode* canvas, const engine::Color4F& colour) const override;
    bool align(engine::Vec2& p) const override;
};
