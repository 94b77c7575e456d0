#pragma once
// The quads that draw laid-out TTF / system-font text from the glyph atlas.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "label/FontFace.h"

namespace engine::font {

struct TextStyle {
    Color4B textColor = Color4B::WHITE;
    int outlineWidth = 0;  // 0: no outline
    Color4B outlineColor = Color4B::BLACK;
    bool shadow = false;
    Color4B shadowColor = Color4B(0, 0, 0, 128);
    Vec2 shadowOffset;  // y up
    int shadowBlur = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Quads of one atlas page, drawn as one command: vertices
// [firstVertex, firstVertex + vertexCount) with indices local to them.
struct QuadRun {
    Texture2D* texture = nullptr;
    size_t firstVertex = 0, vertexCount = 0;
    size_t firstIndex = 0, indexCount = 0;
};

// Appends quads for `lines` in a box of `box` pixels whose lower left corner
// is the origin (y up): the shadow, then the outline, then the glyphs, each
// vertex in its layer's colour. Lines are aligned in the box less the outline
// on each side; what falls outside the box (grown by the shadow's reach) is
// cut, as a fixed-size label must.
void appendGlyphQuads(const Face& face, const std::vector<Line>& lines, const Size& box, HAlign h, VAlign v,
                      const TextStyle& style, std::vector<Vertex>& vertices, std::vector<uint16_t>& indices,
                      std::vector<QuadRun>& runs);

// Appends one quad (lower left, lower right, upper left, upper right) to the
// last run of `texture`, or to a new run when the texture changes or the run
// is full.
void appendQuad(Texture2D* texture, const Vertex (&quad)[4], std::vector<Vertex>& vertices,
                std::vector<uint16_t>& indices, std::vector<QuadRun>& runs);

}  // namespace engine::font
