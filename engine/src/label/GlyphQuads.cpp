/*
 * Turns laid-out lines into textured quads, grouped in runs that share one texture.
 * appendGlyphQuads works out pen positions and fetches each picture from the atlas, addGlyph clips
 * it, and appendQuad adds vertices and indices. All three only append to the caller's vectors, and
 * those must grow together, since each run records where its part begins.
 */
#include "label/GlyphQuads.h"

#include <algorithm>
#include <cmath>

#include "label/GlyphAtlas.h"

namespace engine::font {

namespace {

// A multiple of 4, so a quad is never split: 16383 quads, with the highest index at 65531.
constexpr size_t kMaxRunVertices = 65532;  // 16-bit indices

// Lower left and upper right corner, y up.
struct Box {
    float x0, y0, x1, y1;
};

// The glyph's picture with its upper left corner at (left, top), cut to
// `clip`. The quad takes one clear pixel more on each side: at a fractional
// position filtering spreads the glyph's edge into it, as it does for any
// image.
void addGlyph(const GlyphAtlas::Glyph& g, float left, float top, const Color4B& color, const Box& clip,
              std::vector<Vertex>& vertices, std::vector<uint16_t>& indices, std::vector<QuadRun>& runs)
{
    if (!g.page || g.width <= 0 || g.height <= 0) return;
    // The size of one atlas pixel in texture coordinates. One quad unit is one atlas pixel, so
    // these also convert a cut in position to a cut in texture.
    const float du = (g.u1 - g.u0) / static_cast<float>(g.width), dv = (g.v1 - g.v0) / static_cast<float>(g.height);
    float x0 = left - 1, x1 = left + static_cast<float>(g.width) + 1;
    float y1 = top + 1, y0 = top - static_cast<float>(g.height) - 1;
    float u0 = g.u0 - du, u1 = g.u1 + du, vTop = g.v0 - dv, vBottom = g.v1 + dv;
    // Position and texture are trimmed together, so clipping cuts the picture instead of squeezing
    // it: with x0 at -3 and the clip at 0, u0 moves by 3 * du.
    if (x0 < clip.x0) u0 += (clip.x0 - x0) * du, x0 = clip.x0;
    if (x1 > clip.x1) u1 -= (x1 - clip.x1) * du, x1 = clip.x1;
    if (y0 < clip.y0) vBottom -= (clip.y0 - y0) * dv, y0 = clip.y0;
    if (y1 > clip.y1) vTop += (y1 - clip.y1) * dv, y1 = clip.y1;
    if (x0 >= x1 || y0 >= y1) return;
    const Vertex q[4] = {{x0, y0, 0, color, u0, vBottom}, {x1, y0, 0, color, u1, vBottom},
                         {x0, y1, 0, color, u0, vTop}, {x1, y1, 0, color, u1, vTop}};
    appendQuad(g.page, q, vertices, indices, runs);
}

}  // namespace

// Corners come in the order lower left, lower right, upper left, upper right. A quad joins the
// last run if the texture matches and there is room, even if an earlier call began that run.
void appendQuad(Texture2D* texture, const Vertex (&quad)[4], std::vector<Vertex>& vertices,
                std::vector<uint16_t>& indices, std::vector<QuadRun>& runs)
{
    // The start offsets are taken before this quad is added, so they point at its first vertex and
    // index.
    if (runs.empty() || runs.back().texture != texture || runs.back().vertexCount + 4 > kMaxRunVertices)
        runs.push_back({texture, vertices.size(), 0, indices.size(), 0});
    QuadRun& run = runs.back();
    // Indices count from the run's first vertex, not from the start of the vector, which is what
    // keeps them within 16 bits. The second quad of a run uses 4 to 7.
    const auto base = static_cast<uint16_t>(run.vertexCount);
    vertices.insert(vertices.end(), quad, quad + 4);
    for (uint16_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + k));
    run.vertexCount += 4;
    run.indexCount += 6;
}

// The lines should be measured with this same face, as their widths decide the alignment.
void appendGlyphQuads(const Face& face, const std::vector<Line>& lines, const Size& box, HAlign h, VAlign v,
                      const TextStyle& style, std::vector<Vertex>& vertices, std::vector<uint16_t>& indices,
                      std::vector<QuadRun>& runs)
{
    GlyphAtlas* atlas = GlyphAtlas::getInstance();
    const int bw = std::max(1, static_cast<int>(std::ceil(box.width)));
    const int bh = std::max(1, static_cast<int>(std::ceil(box.height)));
    const int ow = std::max(0, style.outlineWidth);
    int margin = 0;
    if (style.shadow)
        margin = static_cast<int>(std::ceil(std::max(std::fabs(style.shadowOffset.x), std::fabs(style.shadowOffset.y)))) +
                 std::max(0, style.shadowBlur);
    const Box clip{static_cast<float>(-margin), static_cast<float>(-margin), static_cast<float>(bw + margin),
                   static_cast<float>(bh + margin)};
    const Metrics m = metrics(face);
    const float textHeight = m.lineHeight * static_cast<float>(lines.size());
    const float innerH = static_cast<float>(bh) - 2.f * static_cast<float>(ow);
    const float innerW = static_cast<float>(bw) - 2.f * static_cast<float>(ow);
    // Negative when the text is taller than the box; Center then loses lines at both ends, Bottom
    // at the top.
    const float topGap = v == VAlign::Top      ? 0
                         : v == VAlign::Center ? std::floor((innerH - textHeight) / 2)
                                               : innerH - textHeight;
    const int shadowDx = static_cast<int>(std::lround(style.shadowOffset.x));
    const int shadowDy = static_cast<int>(std::lround(style.shadowOffset.y));

    // Pen positions are worked out as in a picture of the box plus margin
    // (rows down from its top), then placed in node space, y up.
    const float top = static_cast<float>(bh + margin);
    enum Layer { Shadow, Outline, Text };
    // Each layer goes over all the lines before the next begins, so no glyph's outline or shadow
    // comes after a neighbour's text in the output.
    for (Layer layer : {Shadow, Outline, Text}) {
        if (layer == Shadow && !style.shadow) continue;
        if (layer == Outline && ow == 0) continue;
        // With an outline, the shadow is cast by the outlined shape, not by the bare glyph.
        const int glyphOutline = layer == Text ? 0 : ow;
        const int glyphBlur = layer == Shadow ? std::max(0, style.shadowBlur) : 0;
        const Color4B color = layer == Shadow ? style.shadowColor : layer == Outline ? style.outlineColor : style.textColor;
        const float dx = layer == Shadow ? static_cast<float>(shadowDx) : 0;
        const float dy = layer == Shadow ? static_cast<float>(shadowDy) : 0;
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& line = lines[li];
            const float gap = h == HAlign::Left     ? 0
                              : h == HAlign::Center ? std::floor((innerW - line.width) / 2)
                                                    : innerW - line.width;
            // Whole pixels down from the top of the margin. For a 40 pixel box, line height 20,
            // ascender 15 and centred text without margin or outline: 10 + 15 = 25, which is y 15
            // in node space.
            const int baseline =
                margin + ow + static_cast<int>(topGap + m.ascender + m.lineHeight * static_cast<float>(li));
            int64_t pen = static_cast<int64_t>((static_cast<float>(margin + ow) + gap) * 64);
            uint32_t prev = 0;
            for (uint32_t cp : line.codepoints) {
                const uint32_t g = glyphIndex(face, cp);
                // Kerning before the glyph and advance after it, the same sum as in advance(), so
                // the line ends where its width says.
                pen += kerning26(face, prev, g);
                prev = g;
                // The pen keeps its fraction and only the drawing position is rounded down: 650
                // draws at 10.
                const int penX = static_cast<int>(pen >> 6);
                const GlyphAtlas::Glyph& pic = atlas->get(face, g, glyphOutline, glyphBlur);
                // The margin within penX and baseline is taken out again here, so quads are
                // relative to the box's lower left corner.
                addGlyph(pic, static_cast<float>(penX + pic.left - margin) + dx,
                         top - static_cast<float>(baseline - pic.top) + dy, color, clip, vertices, indices, runs);
                pen += advance26(face, g);
            }
        }
    }
}

}  // namespace engine::font
