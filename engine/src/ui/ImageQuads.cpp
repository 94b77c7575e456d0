/*
 * Turns parts of texture images into vertices and indices for drawing. An ImageSource says where
 * an image lies in its texture, and uv() maps a point of it to texture coordinates, with v running
 * upward from the bottom. nineSliceRects() cuts an image and its target area into matching pieces,
 * which can go to QuadBuilder as quads; triangles are clipped first. The builder gathers all of it
 * in one pair of arrays, which submit() passes on with a single texture.
 */
#include "ui/ImageQuads.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "renderer/DrawUtil.h"

namespace engine::ui {

// Finds where the trimmed region lies in the untrimmed image, given an offset between the two
// centres. With an original of 100 x 50, a region of 80 x 40 and offset (5, -2), the corner is (5
// + 10, -2 + 5) = (15, 3).
Rect ImageSource::regionInOriginal() const
{
    float x = offset.x + (originalSize.width - rect.size.width) / 2;
    float y = offset.y + (originalSize.height - rect.size.height) / 2;
    return Rect(x, y, rect.size.width, rect.size.height);
}

Vec2 ImageSource::uv(float u, float v) const
{
    // Without a texture the divisor is 1, and the result stays in pixels.
    float tw = texture ? static_cast<float>(texture->getPixelsWide()) : 1;
    float th = texture ? static_cast<float>(texture->getPixelsHigh()) : 1;
    // Texture rows run downward, so v is subtracted. For a region at (10, 20) of 30 x 40 in a 100
    // x 200 texture, (0, 0) gives (0.1, 0.3) and (0, 40) gives (0.1, 0.1).
    if (!rotated) return Vec2((rect.origin.x + u) / tw, (rect.origin.y + rect.size.height - v) / th);
    // Stored turned clockwise: the image's v runs along the texture's x, u down its y.
    return Vec2((rect.origin.x + v) / tw, (rect.origin.y + u) / th);
}

ImageSource ImageSource::fromSprite(const Sprite* sprite)
{
    ImageSource s;
    if (!sprite) return s;
    s.texture = sprite->getTexture();
    s.rect = sprite->getTextureRect();
    s.rotated = sprite->isTextureRectRotated();
    s.offset = sprite->getOffsetPosition();
    s.originalSize = sprite->getContentSize();
    return s;
}

Color4B imageColor(const Node* widget, const Sprite* sprite)
{
    Color3B own = widget->getDisplayedColor(), sc = sprite->getColor();
    // Multiplies the two tints with 255 as one: 200 and 128 give 25600 / 255 = 100. The products
    // are computed as int, so they do not overflow a byte.
    return Color4B(static_cast<uint8_t>(own.r * sc.r / 255), static_cast<uint8_t>(own.g * sc.g / 255),
                   static_cast<uint8_t>(own.b * sc.b / 255),
                   static_cast<uint8_t>(widget->getDisplayedOpacity() * sprite->getOpacity() / 255));
}

ImageSource ImageSource::fromFrame(const SpriteFrame* frame)
{
    ImageSource s;
    if (!frame) return s;
    s.texture = frame->getTexture();
    s.rect = frame->getRect();
    s.rotated = frame->isRotated();
    s.offset = frame->getOffset();
    s.originalSize = frame->getOriginalSize();
    return s;
}

Rect clampInsets(const Size& image, const Rect& insets)
{
    float w = image.width, h = image.height;
    // A zero rectangle means no insets were chosen, and the image is cut in thirds: 90 x 60 gives
    // (30, 20, 30, 20).
    if (insets.equals(Rect::ZERO)) return Rect(w / 3, h / 3, w / 3, h / 3);
    float left = std::clamp(insets.origin.x, 0.f, w);
    float top = std::clamp(insets.origin.y, 0.f, h);
    // The centre may only use what the first cap leaves: in an image 100 wide, x 80 with width 50
    // is cut to width 20. As left is at most w, the upper bound never drops below zero.
    float cw = std::clamp(insets.size.width, 0.f, w - left);
    float ch = std::clamp(insets.size.height, 0.f, h - top);
    return Rect(left, top, cw, ch);
}

namespace {

// Splits one direction: image length, first cap, middle; target length.
// Gives the three source and destination spans.
void splitAxis(float image, float cap0, float middle, float target, float src[4], float dst[4])
{
    float cap1 = image - cap0 - middle;
    src[0] = 0;
    src[1] = cap0;
    src[2] = cap0 + middle;
    src[3] = image;
    float caps = cap0 + cap1;
    // The caps keep their size and the middle takes the rest: image 90 with caps of 30 and target
    // 200 gives 0, 30, 170, 200.
    if (target >= caps) {
        dst[0] = 0;
        dst[1] = cap0;
        dst[2] = target - cap1;
        dst[3] = target;
    } else {
        // Too small for both caps, so they shrink in proportion and the middle vanishes: caps of
        // 30 and target 40 give 0, 20, 20, 40. The zero test avoids a division by zero.
        float k = caps > 0 ? target / caps : 0;
        dst[0] = 0;
        dst[1] = cap0 * k;
        dst[2] = dst[1];
        dst[3] = target;
    }
}

}  // namespace

void nineSliceRects(const Size& image, const Rect& insets, const Size& target, Rect src[9], Rect dst[9])
{
    Rect in = clampInsets(image, insets);
    float sx[4], dx[4], sy[4], dy[4];
    splitAxis(image.width, in.origin.x, in.size.width, target.width, sx, dx);
    // v runs up: the bottom cap is what lies below the centre rectangle.
    float bottom = image.height - in.origin.y - in.size.height;
    // An image 60 high with insets at y 10 and height 30 has a bottom cap of 20; splitAxis() works
    // out the top cap of 10 itself.
    splitAxis(image.height, bottom, in.size.height, target.height, sy, dy);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Pieces are numbered from the bottom left, row by row: 4 is the centre and 7 the top
            // middle. src and dst share this order.
            int i = row * 3 + col;
            src[i] = Rect(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            dst[i] = Rect(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
        }
}

void QuadBuilder::addQuad(const ImageSource& img, const Rect& dst, const Rect& src, const Color4B& color)
{
    // Drops pieces with no area, such as the middle ones that splitAxis() has squeezed to nothing.
    if (dst.size.width <= 0 || dst.size.height <= 0) return;
    // Indices have 16 bits, so a quad that would take the total past 65535 vertices is left out
    // whole.
    if (_vertices.size() + 4 > 65535) return;
    auto base = static_cast<uint16_t>(_vertices.size());
    float x0 = dst.getMinX(), x1 = dst.getMaxX(), y0 = dst.getMinY(), y1 = dst.getMaxY();
    Vec2 bl = img.uv(src.getMinX(), src.getMinY()), br = img.uv(src.getMaxX(), src.getMinY());
    Vec2 tl = img.uv(src.getMinX(), src.getMaxY()), tr = img.uv(src.getMaxX(), src.getMaxY());
    // The order bottom left, bottom right, top left, top right is what the entries of
    // quadIndices() refer to.
    _vertices.push_back({x0, y0, 0, color, bl.x, bl.y});
    _vertices.push_back({x1, y0, 0, color, br.x, br.y});
    _vertices.push_back({x0, y1, 0, color, tl.x, tl.y});
    _vertices.push_back({x1, y1, 0, color, tr.x, tr.y});
    const uint16_t* qi = drawutil::quadIndices();
    for (int k = 0; k < 6; ++k) _indices.push_back(static_cast<uint16_t>(base + qi[k]));
}

namespace {

// Keeps the part of a convex polygon on the inner side of one edge.
std::vector<Vec2> clipEdge(const std::vector<Vec2>& poly, int axis, float limit, bool keepAbove)
{
    std::vector<Vec2> out;
    auto inside = [&](const Vec2& p) {
        float c = axis == 0 ? p.x : p.y;
        return keepAbove ? c >= limit : c <= limit;
    };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& a = poly[i];
        // The remainder closes the outline by joining the last corner to the first.
        const Vec2& b = poly[(i + 1) % poly.size()];
        bool ia = inside(a), ib = inside(b);
        // Adding the kept corner before the crossing point preserves the order around the outline,
        // which the next clip and the triangle fan depend on.
        if (ia) out.push_back(a);
        if (ia != ib) {
            float ca = axis == 0 ? a.x : a.y, cb = axis == 0 ? b.x : b.y;
            // The two ends lie on different sides, so cb - ca is not zero. From 2 to 10 with limit
            // 4, t is 0.25.
            float t = (limit - ca) / (cb - ca);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

}  // namespace

void QuadBuilder::addTriangle(const ImageSource& img, const Vec2 t[3], const Rect& box, const Rect& boxSrc,
                              const Rect& clip, const Color4B& color)
{
    std::vector<Vec2> poly{t[0], t[1], t[2]};
    poly = clipEdge(poly, 0, clip.getMinX(), true);
    poly = clipEdge(poly, 0, clip.getMaxX(), false);
    poly = clipEdge(poly, 1, clip.getMinY(), true);
    poly = clipEdge(poly, 1, clip.getMaxY(), false);
    // Each of the four cuts can add one corner, so a triangle ends with at most seven. Fewer than
    // three means nothing of it is left to draw.
    if (poly.size() < 3 || _vertices.size() + poly.size() > 65535) return;
    auto base = static_cast<uint16_t>(_vertices.size());
    for (const Vec2& p : poly) {
        // The position within box, as a fraction, picks the same place in boxSrc: with box x 10
        // and width 50, a point at 35 gives 0.5. A box without width gives 0 instead of a division
        // by zero.
        float fx = box.size.width > 0 ? (p.x - box.origin.x) / box.size.width : 0;
        float fy = box.size.height > 0 ? (p.y - box.origin.y) / box.size.height : 0;
        Vec2 uv = img.uv(boxSrc.origin.x + fx * boxSrc.size.width, boxSrc.origin.y + fy * boxSrc.size.height);
        _vertices.push_back({p.x, p.y, 0, color, uv.x, uv.y});
    }
    // A fan from the first corner fills the shape because it is convex: five corners give the
    // triangles 0-1-2, 0-2-3 and 0-3-4.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        _indices.push_back(base);
        _indices.push_back(static_cast<uint16_t>(base + i));
        _indices.push_back(static_cast<uint16_t>(base + i + 1));
    }
}

void QuadBuilder::submit(Renderer* renderer, const Node* node, const Mat4& transform, Texture2D* texture,
                         const BlendFunc& blend, ProgramState* state, const Color4B& color, float globalZ)
{
    if (!renderer || _indices.empty()) return;
    // The renderer gets a copy, so _vertices stay as they were built. Nothing is cleared here, and
    // the same geometry can be submitted again.
    _placed.assign(_vertices.begin(), _vertices.end());
    drawutil::addVertices(renderer,
                          {.node = const_cast<Node*>(node), .texture = texture, .programState = state, .blend = blend,
                           .transform = transform, .color = color},
                          _placed.data(), _placed.size(), _indices.data(), _indices.size(), globalZ);
}

}  // namespace engine::ui
