/*
 * Turns shapes into lists of coloured triangles, lines and points, which stay in the node until
 * clear() and are sent to the renderer again on each draw(). A shape call also appends a record of
 * its arguments to _primitives, beside the vertices that are actually drawn. Vertices are stored
 * in the node's own coordinates and untinted; the transform and the tint come in at draw time, so
 * moving or fading the node needs no rebuilding. Line width and point size belong to the node, not
 * to single vertices.
 */
#include "engine/DrawNode.h"

#include <cmath>

#include "engine/ShaderProgram.h"
#include "renderer/DrawUtil.h"

namespace engine {

DrawNode* DrawNode::create(float lineWidth)
{
    DrawNode* n = createAutoreleased<DrawNode>();
    if (n) n->setLineWidth(lineWidth);
    return n;
}

bool DrawNode::init()
{
    return Node::init();
}

void DrawNode::addLine(const Vec2& a, const Vec2& b, const Color4F& c)
{
    requestRedraw();
    _lines.push_back({a, c});
    _lines.push_back({b, c});
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& col)
{
    requestRedraw();
    _triangles.push_back({a, col});
    _triangles.push_back({b, col});
    _triangles.push_back({c, col});
}

// Joins pts[0] to each following pair, so four points give triangles (0,1,2) and (0,2,3), and
// fewer than three give none. The outline must be convex, or at least fully visible from pts[0],
// for the fan to cover just its inside.
void DrawNode::addFan(const std::vector<Vec2>& pts, const Color4F& c)
{
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t i = 1; i + 1 < pts.size(); ++i) addTriangle(pts[0], pts[i], pts[i + 1], c);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color)
{
    _primitives.push_back({Kind::Line, {from, to}, color, {}, 0, 0});
    addLine(from, to, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    _primitives.push_back({Kind::Segment, {from, to}, color, {}, radius, 0});
    Vec2 d = (to - from).getNormalized();
    // n is the direction turned by 90 degrees and scaled to the radius, which is therefore half
    // the thickness: a segment along x with radius 2 gets n = (0, 2) and a body from y = -2 to y =
    // 2.
    Vec2 n(-d.y * radius, d.x * radius);
    addTriangle(from + n, from - n, to + n, color);
    addTriangle(to + n, from - n, to - n, color);
    // Round ends.
    const int k = 8;
    for (const Vec2& c : {from, to}) {
        std::vector<Vec2> fan{c};
        // Goes round the full circle in 16 steps of 22.5 degrees. The 17th point falls on the
        // first again, which closes the disc.
        for (int i = 0; i <= k * 2; ++i) {
            float a = static_cast<float>(i) * kPi / k;
            fan.push_back(c + Vec2(std::cos(a), std::sin(a)) * radius);
        }
        addFan(fan, color);
    }
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color)
{
    _primitives.push_back({Kind::Rect, {origin, dest}, color, {}, 0, 0});
    // The two corners not passed in: for origin (0,0) and dest (4,3), b is (4,0) and d is (0,3).
    Vec2 b(dest.x, origin.y), d(origin.x, dest.y);
    addLine(origin, b, color);
    addLine(b, dest, color);
    addLine(dest, d, color);
    addLine(d, origin, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color)
{
    _primitives.push_back({Kind::SolidRect, {origin, dest}, color, {}, 0, 0});
    Vec2 b(dest.x, origin.y), d(origin.x, dest.y);
    addTriangle(origin, b, dest, color);
    addTriangle(origin, dest, d, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color)
{
    // Fewer than three segments enclose no area, and zero would leave the rim empty while rim[0]
    // is still read below.
    segments = std::max(3u, segments);
    _primitives.push_back({Kind::Circle, {center}, color, {}, radius, 0, Vec2(scaleX, scaleY)});
    std::vector<Vec2> rim;
    for (unsigned i = 0; i < segments; ++i) {
        float a = angle + kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        rim.push_back(center + Vec2(std::cos(a) * radius * scaleX, std::sin(a) * radius * scaleY));
    }
    // The modulo closes the outline: with 4 segments the last line joins rim[3] to rim[0].
    for (unsigned i = 0; i < segments; ++i) addLine(rim[i], rim[(i + 1) % segments], color);
    if (drawLineToCenter) addLine(rim[0], center, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          const Color4F& color)
{
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1, 1, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color)
{
    segments = std::max(3u, segments);
    _primitives.push_back({Kind::SolidCircle, {center}, color, {}, radius, 0});
    std::vector<Vec2> fan{center};
    // Runs one step past the last segment to repeat the first rim point, because addFan does not
    // close the ring itself. Three segments give the centre plus four points, hence three
    // triangles.
    for (unsigned i = 0; i <= segments; ++i) {
        float a = angle + kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        fan.push_back(center + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    addFan(fan, color);
}

void DrawNode::drawPolygon(const Vec2* verts, size_t count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    // Nothing is recorded for a null pointer or fewer than three corners. The corners are copied
    // below, so the caller's array need not outlive the call.
    if (!verts || count < 3) return;
    std::vector<Vec2> pts(verts, verts + count);
    _primitives.push_back({Kind::Polygon, pts, fillColor, borderColor, 0, borderWidth});
    // A fully transparent fill adds no triangles, yet the border can still be drawn. The border
    // comes later in the same list, so it lies over the fill.
    if (fillColor.a > 0) addFan(pts, fillColor);
    if (borderWidth > 0)
        for (size_t i = 0; i < count; ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % count];
            Vec2 d = (b - a).getNormalized();
            // Half the width goes to each side of the edge, so a border of 4 reaches 2 units
            // outside the polygon and 2 units over the fill.
            Vec2 n(-d.y * borderWidth * 0.5f, d.x * borderWidth * 0.5f);
            addTriangle(a + n, a - n, b + n, borderColor);
            addTriangle(b + n, a - n, b - n, borderColor);
        }
}

void DrawNode::drawSolidPoly(const Vec2* verts, size_t count, const Color4F& color)
{
    if (!verts || count < 3) return;
    std::vector<Vec2> pts(verts, verts + count);
    _primitives.push_back({Kind::SolidPolygon, pts, color, {}, 0, 0});
    addFan(pts, color);
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color)
{
    _primitives.push_back({Kind::Dot, {pos}, color, {}, radius, 0});
    std::vector<Vec2> fan{pos};
    for (int i = 0; i <= 24; ++i) {
        float a = kTwoPi * static_cast<float>(i) / 24;
        fan.push_back(pos + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    addFan(fan, color);
}

void DrawNode::drawPoint(const Vec2& pos, float pointSize, const Color4F& color)
{
    _primitives.push_back({Kind::Point, {pos}, color, {}, pointSize, 0});
    _pointSize = pointSize;
    _points.push_back({pos, color});
    requestRedraw();
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color)
{
    _primitives.push_back({Kind::Triangle, {a, b, c}, color, {}, 0, 0});
    addTriangle(a, b, c, color);
}

void DrawNode::clear()
{
    // Clearing an already empty node asks for no redraw. This check has to come before the lists
    // are emptied.
    if (!_primitives.empty()) requestRedraw();
    _primitives.clear();
    _triangles.clear();
    _lines.clear();
    _points.clear();
}

void DrawNode::setLineWidth(float width)
{
    // Zero and negative widths become 1, so draw() passes on a positive width.
    _lineWidth = width > 0 ? width : 1;
    requestRedraw();
}

void DrawNode::setBlendFunc(const BlendFunc& blend)
{
    _blend = blend;
    requestRedraw();
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (!renderer) return;
    Color4B tint = drawutil::vertexColor(this);
    // Clamps first, since a float outside 0 to 255 cannot be converted to uint8_t reliably, then
    // adds 0.5 to round to nearest: 0.5 becomes 128.
    auto to8 = [](float v) { return static_cast<uint8_t>(clampf(v, 0.f, 1.f) * 255.f + 0.5f); };
    auto emit = [&](const std::vector<ColoredVertex>& src, engine::Primitive prim) {
        if (src.empty()) return;
        // Commands hold at most 65535 vertices; long lists go in several.
        const size_t per = prim == engine::Primitive::Triangles ? 65535 - 65535 % 3 : 65535 - 65535 % 2;
        // The batch size is a multiple of the vertices per primitive, so no triangle or line is
        // split between commands: 70000 line vertices go out as 65534 and 4466.
        for (size_t start = 0; start < src.size(); start += per) {
            size_t n = std::min(per, src.size() - start);
            // The member buffer is reused to save an allocation per batch; its contents last only
            // until the next batch overwrites them.
            _scratch.resize(n);
            for (size_t i = 0; i < n; ++i) {
                const auto& s = src[start + i];
                // Vertex colours run from 0 to 1 and the tint from 0 to 255, so red 1.0 under a
                // tint of 128 comes out as 128.
                Color4B c(to8(s.c.r * tint.r / 255.f), to8(s.c.g * tint.g / 255.f), to8(s.c.b * tint.b / 255.f),
                          to8(s.c.a * tint.a / 255.f));
                _scratch[i] = {s.p.x, s.p.y, 0, c, 0.5f, 0.5f};
            }
            drawutil::addVertices(renderer,
                                  {.node = this, .programState = _programState, .blend = _blend, .primitive = prim,
                                   .lineWidth = _lineWidth, .pointSize = _pointSize, .transform = transform,
                                   .color = tint},
                                  _scratch.data(), n, nullptr, 0, _globalZOrder);
        }
    };
    // Each kind goes out as a whole, triangles before lines before points, whatever the order of
    // the shape calls. Call order counts only within one kind.
    emit(_triangles, engine::Primitive::Triangles);
    emit(_lines, engine::Primitive::Lines);
    emit(_points, engine::Primitive::Points);
}

}  // namespace engine
