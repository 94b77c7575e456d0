#pragma once
// The glyph atlas of TTF and system-font labels: every glyph a label shows is
// rendered once per face (font file and size), outline width and blur, and
// kept in a shared page texture, so labels of one page draw together and a
// text change renders only glyphs never seen before.
//
// Pages are 1024 x 1024 grey-alpha (two bytes a pixel), white with the coverage
// as alpha (so the node colour tints them like any texture), filled shelf by shelf with kGap clear
// pixels around glyphs, so a quad grown by one pixel (which filtering at a
// fractional position needs) samples nothing of its neighbours; a new page opens when one is full, up to kMaxPages.
// A glyph that fits nowhere is logged and drawn as nothing. Pages keep their
// pixels on the CPU, so they survive a GL context re-creation.
// Engine thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Texture2D;
}

namespace engine::font {

class Face;

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr size_t kMaxPages = 8;
    static constexpr int kGap = 2;

    // Where a glyph's picture sits. `page` null: nothing to draw (a space, or
    // a glyph that did not fit).
    struct Glyph {
        Texture2D* page = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the top row
        int left = 0, top = 0;                 // from the pen on the baseline, y up
        int width = 0, height = 0;
    };

    static GlyphAtlas* getInstance();

    // The glyph (outlineWidth 0) or its outline, blurred by `blurRadius`
    // (shadows); rendered on first use. Kept for the process.
    const Glyph& get(const Face& face, uint32_t glyph, int outlineWidth, int blurRadius);

    size_t getPageCount() const { return _pages.size(); }
    Texture2D* getPage(size_t i) const { return i < _pages.size() ? _pages[i] : nullptr; }
    // Glyph pictures rendered so far (each one once).
    size_t getRenderedCount() const { return _rendered; }

private:
    GlyphAtlas() = default;
    bool place(int w, int h, size_t* page, int* x, int* y);
    bool openPage();

    struct Key {
        uint64_t face;
        uint32_t glyph;
        uint16_t outline, blur;
        bool operator==(const Key& o) const
        {
            return face == o.face && glyph == o.glyph && outline == o.outline && blur == o.blur;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return std::hash<uint64_t>()(k.face * 0x9E3779B97F4A7C15ull ^ (uint64_t(k.glyph) << 20) ^
                                         (uint64_t(k.outline) << 8) ^ k.blur);
        }
    };
    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
    std::vector<Texture2D*> _pages;  // retained
    // The open shelf of the last page.
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    size_t _rendered = 0;
    std::vector<uint8_t> _scratch;
};

}  // namespace engine::font
