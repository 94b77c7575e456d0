/*
 * Packs rendered glyphs into shared texture pages and remembers where each one went. A first
 * request in get renders the glyph, blurs it, finds room through place and uploads it; later ones
 * are answered from the map. The shelf position always refers to the last page, so earlier pages
 * are never filled further.
 */
#include "label/GlyphAtlas.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "label/FontFace.h"

namespace engine::font {

GlyphAtlas* GlyphAtlas::getInstance()
{
    static auto* atlas = new GlyphAtlas();  // lives as long as the faces it draws
    return atlas;
}

bool GlyphAtlas::openPage()
{
    if (_pages.size() >= kMaxPages) return false;
    // White everywhere, so filtering at a glyph's edge blends towards white
    // of no coverage, never towards black.
    std::vector<uint8_t> px(static_cast<size_t>(kPageSize) * kPageSize * 2, 255);
    // Bytes alternate grey and alpha, so the odd ones are the coverage.
    for (size_t i = 1; i < px.size(); i += 2) px[i] = 0;
    auto* page = new Texture2D();
    if (!page->initWithGreyAlpha(px.data(), kPageSize, kPageSize)) {
        page->release();
        return false;
    }
    _pages.push_back(page);
    _shelfX = _shelfY = kGap;
    _shelfHeight = 0;
    return true;
}

bool GlyphAtlas::place(int w, int h, size_t* page, int* x, int* y)
{
    // A glyph too large even for an empty page is refused first, or it would open a page for
    // nothing. The limit is 1024 - 4 = 1020 pixels a side.
    if (w + 2 * kGap > kPageSize || h + 2 * kGap > kPageSize) return false;
    if (_pages.empty() && !openPage()) return false;
    // A full row starts a new shelf below its tallest glyph: after a first shelf at y 2 with
    // height 30, the next begins at 34.
    if (_shelfX + w + kGap > kPageSize) {
        _shelfY += _shelfHeight + kGap;
        _shelfX = kGap;
        _shelfHeight = 0;
    }
    // openPage resets the shelf to the corner, so the position is read only after this line.
    if (_shelfY + h + kGap > kPageSize && !openPage()) return false;
    *page = _pages.size() - 1;
    *x = _shelfX;
    *y = _shelfY;
    _shelfX += w + kGap;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

// The returned reference stays valid while more glyphs are added, as unordered_map does not move
// its elements.
const GlyphAtlas::Glyph& GlyphAtlas::get(const Face& face, uint32_t glyph, int outlineWidth, int blurRadius)
{
    const Key key{faceId(face), glyph, static_cast<uint16_t>(std::clamp(outlineWidth, 0, 0xFFFF)),
                  static_cast<uint16_t>(std::clamp(blurRadius, 0, 0xFFFF))};
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Glyph out;
    Coverage c;
    if (renderGlyph(face, glyph, outlineWidth, &c)) {
        ++_rendered;
        blur(c, blurRadius);
        out.left = c.left;
        out.top = c.top;
        out.width = c.width;
        out.height = c.height;
        size_t page = 0;
        int x = 0, y = 0;
        if (c.width > 0 && c.height > 0) {
            if (place(c.width, c.height, &page, &x, &y)) {
                _scratch.assign(c.alpha.size() * 2, 255);
                for (size_t i = 0; i < c.alpha.size(); ++i) _scratch[i * 2 + 1] = c.alpha[i];
                _pages[page]->updatePixels(x, y, c.width, c.height, _scratch.data());
                const float s = 1.0f / static_cast<float>(kPageSize);
                out.page = _pages[page];
                out.u0 = static_cast<float>(x) * s;
                out.v0 = static_cast<float>(y) * s;
                out.u1 = static_cast<float>(x + c.width) * s;
                out.v1 = static_cast<float>(y + c.height) * s;
            } else {
                logMessage(LogLevel::Warning, "font: glyph %u (%d x %d) has no room in the atlas; not drawn", glyph,
                           c.width, c.height);
            }
        }
    }
    // Stored even when rendering or placing failed, so a glyph without a picture is not tried or
    // logged again.
    return _glyphs.emplace(key, out).first->second;
}

}  // namespace engine::font
