#pragma once
// DrawNode: primitives in node space, kept until clear() and drawn every
// frame. Colours are straight-alpha Color4F, tinted by the node's displayed
// colour and opacity. What was drawn is kept as a list of primitives, so
// tests can read it back.

#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class DrawNode : public Node {
public:
    // Width in pixels of lines, outlines and circles.
    static DrawNode* create(float lineWidth = 1);
    bool init() override;

    enum class Kind { Line, Segment, Rect, SolidRect, Circle, SolidCircle, Polygon, SolidPolygon, Dot, Point, Triangle };
    struct Shape {
        Kind kind;
        std::vector<Vec2> points;  // node space: ends, corners, centre, ...
        Color4F color;             // fill colour (line colour for outlines)
        Color4F borderColor;       // polygons with a border
        float radius = 0;          // circles, dots, segment half-width
        float borderWidth = 0;
        Vec2 scale{1, 1};          // circles: per axis (ellipses)
    };

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A line of thickness 2 x radius with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Outline of the axis-aligned rectangle with corners origin and dest.
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    // `segments` points around (at least 3), starting at `angle` radians,
    // scaled per axis (ellipses); optionally a line from the rim to the centre.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
    // A convex or concave-free outline: fill, then a border of borderWidth (0: none).
    void drawPolygon(const Vec2* verts, size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* verts, size_t count, const Color4F& color);
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void drawPoint(const Vec2& pos, float pointSize, const Color4F& color);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);

    void clear();
    void setLineWidth(float width);
    float getLineWidth() const { return _lineWidth; }
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blend; }

    const std::vector<Shape>& getShapes() const { return _primitives; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void addLine(const Vec2& a, const Vec2& b, const Color4F& c);
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& col);
    void addFan(const std::vector<Vec2>& pts, const Color4F& c);

    float _lineWidth = 1;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<Shape> _primitives;
    struct ColoredVertex { Vec2 p; Color4F c; };
    std::vector<ColoredVertex> _triangles;  // three per triangle
    std::vector<ColoredVertex> _lines;      // two per line
    std::vector<ColoredVertex> _points;
    float _pointSize = 1;
    std::vector<Vertex> _scratch;
};

}  // namespace engine
