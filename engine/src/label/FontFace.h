#pragma once
// FreeType faces and text layout for TTF and system-font labels: measuring
// lines from the real glyph advances and rasterising them into an image.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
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

// A face of a font file at one pixel size, shared while in use. null (logged)
// when the file cannot be read or is not a font.
std::shared_ptr<Face> loadFace(const std::string& fontPath, int pixelSize);
// The full path of the default font (DejaVu Sans).
std::string defaultFontPath();

Metrics metrics(const Face& face);
// Pen advance of a run of codepoints, kerning included.
float advance(const Face& face, const std::vector<uint32_t>& cps);
// The lines of wrap() below, measured with the face's advances.
std::vector<Line> layout(const Face& face, const std::u32string& text, float maxWidth);

struct RasterStyle {
    Color4B textColor = Color4B::WHITE;
    int outlineWidth = 0;  // 0: no outline
    Color4B outlineColor = Color4B::BLACK;
    bool shadow = false;
    Color4B shadowColor = Color4B(0, 0, 0, 128);
    Vec2 shadowOffset;      // y up
    int shadowBlur = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Draws the lines into an image of `box` (pixels, rounded up) plus a margin
// for the shadow; `originInImage` gets where the box's lower left corner sits
// in the image (x right, y up from the image's bottom).
Image* rasterise(const Face& face, const std::vector<Line>& lines, const Size& box, HAlign h, VAlign v,
                 const RasterStyle& style, Vec2* originInImage);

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
