#pragma once
// FreeType faces for TTF and system-font labels: measuring lines from the
// real glyph advances and rendering single glyphs as coverage bitmaps.
//
// Faces are kept for the whole process once loaded (a HUD changes its texts
// every frame; reopening the file each time is what we avoid), one per font
// file and pixel size, sharing the file's bytes. Advances and glyph indices
// are cached in the face. Engine thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine::font {

// One line of laid-out text.
struct Line {
    std::vector<uint32_t> codepoints;
    float width = 0;  // pen advance of the whole line, in pixels
};

struct Metrics {
    float ascender = 0;
    float descender = 0;  // negative
    float lineHeight = 0;
};

class Face;

// The face of a font file at one pixel size. null (logged) when the file
// cannot be read or is not a font; that answer is not kept, so a file that
// appears later loads.
std::shared_ptr<Face> loadFace(const std::string& fontPath, int pixelSize);
// The full path of the default font (DejaVu Sans).
const std::string& defaultFontPath();

// A number that names the face for the whole process.
uint64_t faceId(const Face& face);
Metrics metrics(const Face& face);
// The glyph of a codepoint, or of '?' when the font lacks it (0: neither).
uint32_t glyphIndex(const Face& face, uint32_t codepoint);
// Pen advance and kerning in 26.6 fixed point.
int64_t advance26(const Face& face, uint32_t glyph);
int64_t kerning26(const Face& face, uint32_t previousGlyph, uint32_t glyph);
// Pen advance of a run of codepoints, kerning included, rounded up to pixels.
float advance(const Face& face, const std::vector<uint32_t>& cps);
// The lines of wrap() below, measured with the face's advances.
std::vector<Line> layout(const Face& face, const std::u32string& text, float maxWidth);

// A glyph's coverage, top row first. `left` / `top`: where its upper left
// pixel sits from the pen position on the baseline (x right, y up).
struct Coverage {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> alpha;
};
// The glyph itself (outlineWidth 0), or the glyph grown by an outline of that
// many pixels. False when FreeType cannot render it.
bool renderGlyph(const Face& face, uint32_t glyph, int outlineWidth, Coverage* out);
// Box blur of `radius` pixels, twice (across, then down), after growing the
// bitmap by the radius on every side so nothing is cut.
void blur(Coverage& c, int radius);

std::u32string decodeUtf8(const std::string& s);

// Splits the text at '\n' and, when maxWidth > 0, wraps lines at spaces:
// greedy, taking words while `adv` (the pen advance of a run) says they fit,
// and breaking inside a word only when the word alone is too wide.
template <class Advance>
std::vector<std::vector<uint32_t>> wrap(const std::u32string& text, float maxWidth, Advance adv)
{
    std::vector<std::vector<uint32_t>> lines;
    std::vector<uint32_t> para;
    auto flush = [&] {
        if (maxWidth <= 0 || adv(para) <= maxWidth) {
            lines.push_back(para);
            para.clear();
            return;
        }
        size_t i = 0;
        while (i < para.size()) {
            std::vector<uint32_t> line;
            size_t lastBreak = 0;  // index in `line` after the last space
            size_t j = i;
            for (; j < para.size(); ++j) {
                line.push_back(para[j]);
                if (adv(line) > maxWidth && line.size() > 1) {
                    line.pop_back();
                    if (lastBreak > 0) {
                        j = i + lastBreak;
                        line.resize(lastBreak);
                    }
                    break;
                }
                if (para[j] == ' ') lastBreak = line.size();
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
            i = j;
            while (i < para.size() && para[i] == ' ') ++i;
        }
        para.clear();
    };
    for (char32_t c : text) {
        if (c == '\n') {
            flush();
        } else if (c != '\r') {
            para.push_back(static_cast<uint32_t>(c));
        }
    }
    flush();
    return lines;
}

}  // namespace engine::font
