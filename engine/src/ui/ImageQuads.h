#pragma once
// Geometry shared by the image widgets: an image region of a texture, quads
// and clipped triangles cut from it, nine-slice rectangles, and the draw call.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {
class Sprite;
class SpriteFrame;
class Node;
class ProgramState;
}  // namespace engine

namespace engine::ui {

// An image as a sprite shows it. Image coordinates: pixels of the stored
// region, u right from its left edge, v up from its bottom edge, as the image
// appears (before the 90-degree turn of a rotated frame).
struct ImageSource {
    Texture2D* texture = nullptr;
    Rect rect;            // texture pixels, y down; size as shown
    bool rotated = false;
    Vec2 offset;          // trimmed region's centre minus the original's
    Size originalSize;    // the untrimmed image

    bool valid() const { return texture && rect.size.width > 0 && rect.size.height > 0; }
    Size size() const { return rect.size; }
    // Where the stored region lies inside the original image (u, v from its
    // lower left), for trimmed frames.
    Rect regionInOriginal() const;
    // Texture coordinate of image point (u, v).
    Vec2 uv(float u, float v) const;

    static ImageSource fromSprite(const Sprite* sprite);
    static ImageSource fromFrame(const SpriteFrame* frame);
};

// The colour an image widget draws its sprite in: the widget's displayed
// colour and opacity times the sprite's own.
Color4B imageColor(const Node* widget, const Sprite* sprite);

// The nine rectangles of a nine-slice: `src` in image coordinates, `dst` in a
// box of `target` size, row by row from the bottom left. Insets are the centre
// rectangle (x from the left edge, y down from the top edge, width, height);
// a zero rect means the middle third each way. When the target is smaller than
// the two caps of a direction, both caps shrink in proportion and the middle
// vanishes. Cells of zero size are still listed.
void nineSliceRects(const Size& image, const Rect& insets, const Size& target, Rect src[9], Rect dst[9]);
// The insets clamped into the image (what is used).
Rect clampInsets(const Size& image, const Rect& insets);

class QuadBuilder {
public:
    void clear()
    {
        _vertices.clear();
        _indices.clear();
    }
    bool empty() const { return _indices.empty(); }
    // `src` of the image drawn into `dst` (node space).
    void addQuad(const ImageSource& img, const Rect& dst, const Rect& src, const Color4B& color);
    // A triangle in node space; texture coordinates by the linear map that
    // takes the `box` (node space) onto `boxSrc` (image coordinates). The
    // triangle is first clipped to `clip` (node space).
    void addTriangle(const ImageSource& img, const Vec2 t[3], const Rect& box, const Rect& boxSrc, const Rect& clip,
                     const Color4B& color);
    // Queues the geometry (node space) as one draw of `node`.
    void submit(Renderer* renderer, const Node* node, const Mat4& transform, Texture2D* texture,
                const BlendFunc& blend, ProgramState* state, const Color4B& color, float globalZ);

    const std::vector<Vertex>& vertices() const { return _vertices; }

private:
    std::vector<Vertex> _vertices;
    std::vector<Vertex> _placed;  // reused: no allocation in a steady frame
    std::vector<uint16_t> _indices;
};

}  // namespace engine::ui
