/*
 * Opens font files with FreeType, measures text with them and turns glyphs into 8-bit coverage
 * bitmaps. loadFace hands out shared faces from a process-wide map; the measuring functions then
 * fill caches inside the face, and layout feeds them to wrap to break lines. renderGlyph reuses
 * the face's single glyph slot and stroker, so its result is copied out before anything else is
 * loaded. Horizontal positions stay in 26.6 fixed point (64 units to a pixel) until a whole line
 * is summed.
 */
#include "label/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine::font {

class Face {
public:
    // FreeType still reads from bytes while the face is closed. That works because members are
    // destroyed only after this body has run.
    ~Face()
    {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
    }
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    // The width the stroker is set to now; 0 means not set yet, as renderGlyph strokes only for
    // widths above 0.
    int strokerWidth = 0;
    uint64_t id = 0;
    std::shared_ptr<const std::vector<uint8_t>> bytes;  // FreeType reads the file from here
    std::unordered_map<uint32_t, uint32_t> glyphOf;     // codepoint -> glyph
    std::unordered_map<uint32_t, int64_t> advanceOf;    // glyph -> 26.6 advance
};

namespace {

FT_Library library()
{
    // The initializer runs once, so a failed start is logged once and every later call gets null.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            logMessage(LogLevel::Error, "font: FreeType failed to start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// A font file's bytes, read once for all its sizes.
std::shared_ptr<const std::vector<uint8_t>> fontBytes(const std::string& fullPath)
{
    static std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files;
    if (auto it = files.find(fullPath); it != files.end()) return it->second;
    auto bytes = std::make_shared<const std::vector<uint8_t>>(FileUtils::getInstance()->getDataFromFile(fullPath).takeBytes());
    // An empty read is not stored, so the next call tries the disk again.
    if (bytes->empty()) return nullptr;
    files[fullPath] = bytes;
    return bytes;
}

// Opens a new face on every call; loadFace is what keeps them. Sizes of one file share its bytes
// through fontBytes, yet each gets its own FT_Face, because the pixel size is a setting of the
// face.
std::shared_ptr<Face> openFace(const std::string& fontPath, int pixelSize)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(fontPath);
    if (full.empty()) {
        logMessage(LogLevel::Warning, "font: '%s' not found", fontPath.c_str());
        return nullptr;
    }
    static uint64_t nextId = 0;
    auto f = std::make_shared<Face>();
    f->bytes = fontBytes(full);
    if (!f->bytes || FT_New_Memory_Face(library(), f->bytes->data(), static_cast<FT_Long>(f->bytes->size()), 0,
                                        &f->face) != 0) {
        // Keeps the destructor from closing a face that was never opened.
        f->face = nullptr;
        logMessage(LogLevel::Warning, "font: '%s' is not a font FreeType reads", fontPath.c_str());
        return nullptr;
    }
    // glyphIndex passes Unicode codepoints, so the lookup has to go through the font's Unicode
    // table.
    FT_Select_Charmap(f->face, FT_ENCODING_UNICODE);
    if (FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        logMessage(LogLevel::Warning, "font: '%s' has no size %d", fontPath.c_str(), pixelSize);
        return nullptr;
    }
    // Ids start at 1 and are given only to faces that opened fully. The glyph atlas uses them in
    // its keys, so two faces must never share one.
    f->id = ++nextId;
    return f;
}

// Copies row by row, because FreeType's rows lie pitch bytes apart, which can be more than the
// width, while Coverage has no padding.
void copyBitmap(const FT_Bitmap& bm, int left, int top, Coverage* out)
{
    out->width = static_cast<int>(bm.width);
    out->height = static_cast<int>(bm.rows);
    out->left = left;
    out->top = top;
    out->alpha.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->height), 0);
    for (unsigned r = 0; r < bm.rows; ++r)
        for (unsigned c = 0; c < bm.width; ++c)
            out->alpha[static_cast<size_t>(r) * bm.width + c] = bm.buffer[static_cast<long>(r) * bm.pitch + static_cast<long>(c)];
}

}  // namespace

const std::string& defaultFontPath()
{
    static const std::string path = BILLIARDS_SYSTEM_FONT;
    return path;
}

// Sizes outside 1 to 1024 give null without a log line. Two spellings of one file's path make two
// faces with different ids, though they share the file's bytes when both resolve to the same full
// path.
std::shared_ptr<Face> loadFace(const std::string& fontPath, int pixelSize)
{
    // By the path as given: a face already open costs no look-up on disk.
    static std::map<std::pair<std::string, int>, std::shared_ptr<Face>> faces;
    if (pixelSize <= 0 || pixelSize > 1024 || !library()) return nullptr;
    auto key = std::make_pair(fontPath, pixelSize);
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    auto f = openFace(fontPath, pixelSize);
    if (f) faces.emplace(std::move(key), f);
    return f;
}

uint64_t faceId(const Face& f) { return f.id; }

// FreeType keeps these in 1/64 pixel: an ascender of 1184 is 18.5 and becomes 19, a descender of
// -288 is -4.5 and becomes -5.
Metrics metrics(const Face& f)
{
    const auto& m = f.face->size->metrics;
    Metrics r;
    r.ascender = std::round(m.ascender / 64.f);
    r.descender = std::round(m.descender / 64.f);
    r.lineHeight = std::round(m.height / 64.f);
    return r;
}

// The cast only lets the cache grow behind a const face. The fallback result is stored under the
// missing codepoint as well, so the font is asked once per codepoint.
uint32_t glyphIndex(const Face& fc, uint32_t cp)
{
    auto& f = const_cast<Face&>(fc);
    if (auto it = f.glyphOf.find(cp); it != f.glyphOf.end()) return it->second;
    FT_UInt g = FT_Get_Char_Index(f.face, cp);
    if (!g && cp != '?') g = FT_Get_Char_Index(f.face, '?');
    f.glyphOf.emplace(cp, g);
    return g;
}

int64_t advance26(const Face& fc, uint32_t g)
{
    auto& f = const_cast<Face&>(fc);
    if (auto it = f.advanceOf.find(g); it != f.advanceOf.end()) return it->second;
    // Loaded with the same flags as in renderGlyph, so the advance belongs to the picture drawn.
    // This replaces the face's glyph slot. A glyph that fails to load is remembered with advance
    // 0.
    int64_t adv = FT_Load_Glyph(f.face, g, FT_LOAD_DEFAULT) == 0 ? f.face->glyph->advance.x : 0;
    f.advanceOf.emplace(g, adv);
    return adv;
}

int64_t kerning26(const Face& f, uint32_t prev, uint32_t g)
{
    // Glyph 0 stands for "no previous glyph", which is how callers begin a line.
    if (!prev || !FT_HAS_KERNING(f.face)) return 0;
    FT_Vector k{0, 0};
    FT_Get_Kerning(f.face, prev, g, FT_KERNING_DEFAULT, &k);
    return k.x;
}

// Sums in fixed point and rounds once at the end, so errors do not build up per glyph: a pen of
// 650 is 10.16 pixels and gives 11.
float advance(const Face& f, const std::vector<uint32_t>& cps)
{
    int64_t pen = 0;
    uint32_t prev = 0;
    for (uint32_t cp : cps) {
        uint32_t g = glyphIndex(f, cp);
        pen += kerning26(f, prev, g) + advance26(f, g);
        prev = g;
    }
    return std::ceil(static_cast<float>(pen) / 64.f);
}

std::vector<Line> layout(const Face& f, const std::u32string& text, float maxWidth)
{
    auto measure = [&f](const std::vector<uint32_t>& cps) { return advance(f, cps); };
    std::vector<Line> lines;
    for (auto& cps : wrap(text, maxWidth, measure)) {
        // Measured before the move, which empties cps.
        float width = advance(f, cps);
        lines.push_back({std::move(cps), width});
    }
    return lines;
}

// Without an outline the glyph is rendered in the face's own slot; with one, a separate copy is
// stroked, since stroking replaces the glyph object.
bool renderGlyph(const Face& fc, uint32_t g, int outlineWidth, Coverage* out)
{
    auto& f = const_cast<Face&>(fc);
    if (FT_Load_Glyph(f.face, g, FT_LOAD_DEFAULT) != 0) return false;
    if (outlineWidth <= 0) {
        if (FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
        const FT_GlyphSlot s = f.face->glyph;
        copyBitmap(s->bitmap, s->bitmap_left, s->bitmap_top, out);
        return true;
    }
    if (!f.stroker && FT_Stroker_New(library(), &f.stroker) != 0) return false;
    // The stroker is kept between calls and set up again only when the width changes. Its radius
    // is in 26.6 units, so 2 pixels are passed as 128.
    if (f.strokerWidth != outlineWidth) {
        FT_Stroker_Set(f.stroker, outlineWidth * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        f.strokerWidth = outlineWidth;
    }
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(f.face->glyph, &glyph) != 0) return false;
    // Takes the outside border only, which gives the filled glyph grown outwards rather than a
    // hollow ring. Each successful step frees its input and puts the new object in glyph; a failed
    // one leaves the old, so the single FT_Done_Glyph below fits every outcome.
    bool ok = FT_Glyph_StrokeBorder(&glyph, f.stroker, 0, 1) == 0 &&
              FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok) {
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
        copyBitmap(bg->bitmap, bg->left, bg->top, out);
    }
    FT_Done_Glyph(glyph);
    return ok;
}

// Radius 1 turns a lone pixel of 255 into 85 across three columns, then 28 over a 3 x 3 block.
// Time grows with the radius, as each pixel sums 2 * radius + 1 neighbours per pass.
void blur(Coverage& c, int radius)
{
    if (radius <= 0) return;
    const int w = c.width + 2 * radius, h = c.height + 2 * radius;
    std::vector<uint8_t> grown(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < c.height; ++y)
        std::copy_n(&c.alpha[static_cast<size_t>(y) * static_cast<size_t>(c.width)], c.width,
                    &grown[static_cast<size_t>(y + radius) * static_cast<size_t>(w) + static_cast<size_t>(radius)]);
    std::vector<uint8_t> tmp(grown.size());
    const int n = 2 * radius + 1;  // pixels outside count as clear
    for (int pass = 0; pass < 2; ++pass) {
        const bool across = pass == 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int xx = across ? x + k : x, yy = across ? y : y + k;
                    if (xx >= 0 && yy >= 0 && xx < w && yy < h)
                        sum += grown[static_cast<size_t>(yy) * static_cast<size_t>(w) + static_cast<size_t>(xx)];
                }
                // Written to a second buffer, so that neighbours still to be summed are read
                // unblurred. The average of n bytes cannot exceed 255.
                tmp[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    static_cast<uint8_t>(sum / n);
            }
        grown.swap(tmp);
    }
    c.alpha.swap(grown);
    c.width = w;
    c.height = h;
    // The picture grew on all sides, so its corner moves left and, with y up, higher; the glyph
    // itself stays in place.
    c.left -= radius;
    c.top += radius;
}

// Never fails: a broken sequence yields U+FFFD and decoding resumes one byte later. The bytes C3
// 41 give U+FFFD and then 'A', so a good character after a bad lead byte is not swallowed.
std::u32string decodeUtf8(const std::string& s)
{
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        // The lead byte's top bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            out.push_back(0xFFFD);
            continue;
        }
        // Strips the length bits from the lead byte, then each following byte adds six bits: E2 82
        // AC goes 0x2, 0x82, 0x20AC.
        cp = n == 1 ? c : c & (0xFF >> (n + 1));
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            ++i;
            out.push_back(0xFFFD);
            continue;
        }
        out.push_back(static_cast<char32_t>(cp));
        i += n;
    }
    return out;
}

}  // namespace engine::font
