#include "label/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine::font {

class Face {
public:
    ~Face()
    {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
    }
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    int strokerWidth = 0;
    std::vector<uint8_t> bytes;  // FreeType reads the file from here
};

namespace {

FT_Library library()
{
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

FT_UInt glyphIndex(const Face& f, uint32_t cp)
{
    FT_UInt g = FT_Get_Char_Index(f.face, cp);
    if (!g && cp != '?') g = FT_Get_Char_Index(f.face, '?');
    return g;
}

FT_Pos advance26(const Face& f, FT_UInt g)
{
    if (FT_Load_Glyph(f.face, g, FT_LOAD_DEFAULT) != 0) return 0;
    return f.face->glyph->advance.x;
}

FT_Pos kerning26(const Face& f, FT_UInt prev, FT_UInt g)
{
    if (!prev || !FT_HAS_KERNING(f.face)) return 0;
    FT_Vector k{0, 0};
    FT_Get_Kerning(f.face, prev, g, FT_KERNING_DEFAULT, &k);
    return k.x;
}

// Coverage of one layer, w x h, top row first.
struct Layer {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
    Layer(int w_, int h_) : w(w_), h(h_), a(static_cast<size_t>(w_) * static_cast<size_t>(h_), 0) {}
    void blit(const FT_Bitmap& bm, int left, int top)
    {
        for (unsigned r = 0; r < bm.rows; ++r) {
            int y = top + static_cast<int>(r);
            if (y < 0 || y >= h) continue;
            for (unsigned c = 0; c < bm.width; ++c) {
                int x = left + static_cast<int>(c);
                if (x < 0 || x >= w) continue;
                uint8_t v = bm.buffer[static_cast<long>(r) * bm.pitch + static_cast<long>(c)];
                uint8_t& d = a[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                d = std::max(d, v);
            }
        }
    }
};

void boxBlur(Layer& l, int radius)
{
    if (radius <= 0) return;
    std::vector<uint8_t> tmp(l.a.size());
    for (int pass = 0; pass < 2; ++pass) {
        bool horizontal = pass == 0;
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x) {
                int sum = 0, n = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int xx = horizontal ? x + k : x, yy = horizontal ? y : y + k;
                    if (xx < 0 || yy < 0 || xx >= l.w || yy >= l.h) {
                        ++n;
                        continue;
                    }
                    sum += l.a[static_cast<size_t>(yy) * static_cast<size_t>(l.w) + static_cast<size_t>(xx)];
                    ++n;
                }
                tmp[static_cast<size_t>(y) * static_cast<size_t>(l.w) + static_cast<size_t>(x)] =
                    static_cast<uint8_t>(sum / n);
            }
        l.a.swap(tmp);
    }
}

// Straight-alpha "over": src (colour c, alpha sa) onto dst.
void over(uint8_t* dst, const Color4B& c, int cov)
{
    float sa = (c.a / 255.f) * (cov / 255.f);
    if (sa <= 0) return;
    float da = dst[3] / 255.f;
    float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    dst[0] = mix(c.r, dst[0]);
    dst[1] = mix(c.g, dst[1]);
    dst[2] = mix(c.b, dst[2]);
    dst[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

}  // namespace

std::string defaultFontPath()
{
    return BILLIARDS_SYSTEM_FONT;
}

std::shared_ptr<Face> loadFace(const std::string& fontPath, int pixelSize)
{
    static std::map<std::pair<std::string, int>, std::weak_ptr<Face>> cache;
    if (pixelSize <= 0 || pixelSize > 1024 || !library()) return nullptr;
    std::string full = FileUtils::getInstance()->fullPathForFilename(fontPath);
    if (full.empty()) {
        logMessage(LogLevel::Warning, "font: '%s' not found", fontPath.c_str());
        return nullptr;
    }
    auto key = std::make_pair(full, pixelSize);
    if (auto it = cache.find(key); it != cache.end())
        if (auto f = it->second.lock()) return f;
    auto f = std::make_shared<Face>();
    f->bytes = FileUtils::getInstance()->getDataFromFile(full).takeBytes();
    if (f->bytes.empty() ||
        FT_New_Memory_Face(library(), f->bytes.data(), static_cast<FT_Long>(f->bytes.size()), 0, &f->face) != 0) {
        f->face = nullptr;
        logMessage(LogLevel::Warning, "font: '%s' is not a font FreeType reads", fontPath.c_str());
        return nullptr;
    }
    FT_Select_Charmap(f->face, FT_ENCODING_UNICODE);
    if (FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        logMessage(LogLevel::Warning, "font: '%s' has no size %d", fontPath.c_str(), pixelSize);
        return nullptr;
    }
    cache[key] = f;
    return f;
}

Metrics metrics(const Face& f)
{
    const auto& m = f.face->size->metrics;
    Metrics r;
    r.ascender = std::round(m.ascender / 64.f);
    r.descender = std::round(m.descender / 64.f);
    r.lineHeight = std::round(m.height / 64.f);
    return r;
}

float advance(const Face& f, const std::vector<uint32_t>& cps)
{
    FT_Pos pen = 0;
    FT_UInt prev = 0;
    for (uint32_t cp : cps) {
        FT_UInt g = glyphIndex(f, cp);
        pen += kerning26(f, prev, g) + advance26(f, g);
        prev = g;
    }
    return std::ceil(pen / 64.f);
}

std::vector<Line> layout(const Face& f, const std::u32string& text, float maxWidth)
{
    auto measure = [&f](const std::vector<uint32_t>& cps) { return advance(f, cps); };
    std::vector<Line> lines;
    for (auto& cps : wrap(text, maxWidth, measure)) {
        float width = advance(f, cps);
        lines.push_back({std::move(cps), width});
    }
    return lines;
}

Image* rasterise(const Face& fc, const std::vector<Line>& lines, const Size& box, HAlign h, VAlign v,
                 const RasterStyle& style, Vec2* originInImage)
{
    auto& f = const_cast<Face&>(fc);
    int bw = std::max(1, static_cast<int>(std::ceil(box.width)));
    int bh = std::max(1, static_cast<int>(std::ceil(box.height)));
    int margin = 0;
    if (style.shadow)
        margin = static_cast<int>(std::ceil(std::max(std::fabs(style.shadowOffset.x), std::fabs(style.shadowOffset.y)))) +
                 std::max(0, style.shadowBlur);
    int W = bw + 2 * margin, H = bh + 2 * margin;
    if (static_cast<long>(W) * H > 4096L * 4096L) return nullptr;
    Layer text(W, H), outline(W, H);
    Metrics m = metrics(f);
    int ow = std::max(0, style.outlineWidth);
    if (ow > 0 && (!f.stroker || f.strokerWidth != ow)) {
        if (!f.stroker) FT_Stroker_New(library(), &f.stroker);
        FT_Stroker_Set(f.stroker, ow * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        f.strokerWidth = ow;
    }
    float textHeight = m.lineHeight * static_cast<float>(lines.size());
    float innerH = static_cast<float>(bh) - 2.f * ow;
    float innerW = static_cast<float>(bw) - 2.f * ow;
    float topGap = v == VAlign::Top ? 0 : v == VAlign::Center ? std::floor((innerH - textHeight) / 2) : innerH - textHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float gap = h == HAlign::Left ? 0 : h == HAlign::Center ? std::floor((innerW - line.width) / 2) : innerW - line.width;
        // Image rows go down; baseline of this line measured from the image top.
        int baseline = margin + ow + static_cast<int>(topGap + m.ascender + m.lineHeight * static_cast<float>(li));
        FT_Pos pen = static_cast<FT_Pos>((margin + ow + gap) * 64);
        FT_UInt prev = 0;
        for (uint32_t cp : line.codepoints) {
            FT_UInt g = glyphIndex(f, cp);
            pen += kerning26(f, prev, g);
            prev = g;
            if (FT_Load_Glyph(f.face, g, FT_LOAD_DEFAULT) != 0) continue;
            FT_Pos adv = f.face->glyph->advance.x;
            int penX = static_cast<int>(pen >> 6);
            if (ow > 0) {
                FT_Glyph glyph = nullptr;
                if (FT_Get_Glyph(f.face->glyph, &glyph) == 0) {
                    if (FT_Glyph_StrokeBorder(&glyph, f.stroker, 0, 1) == 0 &&
                        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
                        auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
                        outline.blit(bg->bitmap, penX + bg->left, baseline - bg->top);
                    }
                    FT_Done_Glyph(glyph);
                }
            }
            if (FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_GlyphSlot s = f.face->glyph;
                text.blit(s->bitmap, penX + s->bitmap_left, baseline - s->bitmap_top);
            }
            pen += adv;
        }
    }
    std::vector<uint8_t> px(static_cast<size_t>(W) * static_cast<size_t>(H) * 4, 0);
    if (style.shadow) {
        Layer sh(W, H);
        int dx = static_cast<int>(std::lround(style.shadowOffset.x));
        int dy = -static_cast<int>(std::lround(style.shadowOffset.y));  // y up to rows down
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int sx = x - dx, sy = y - dy;
                if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
                size_t si = static_cast<size_t>(sy) * static_cast<size_t>(W) + static_cast<size_t>(sx);
                sh.a[static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)] =
                    std::max(text.a[si], outline.a[si]);
            }
        boxBlur(sh, style.shadowBlur);
        for (size_t i = 0; i < sh.a.size(); ++i) over(&px[i * 4], style.shadowColor, sh.a[i]);
    }
    if (ow > 0)
        for (size_t i = 0; i < outline.a.size(); ++i) over(&px[i * 4], style.outlineColor, outline.a[i]);
    for (size_t i = 0; i < text.a.size(); ++i) over(&px[i * 4], style.textColor, text.a[i]);
    auto* img = new Image();
    if (!img->initWithRawData(px.data(), px.size(), W, H)) {
        delete img;
        return nullptr;
    }
    if (originInImage) *originInImage = Vec2(static_cast<float>(margin), static_cast<float>(margin));
    return img;
}

std::u32string decodeUtf8(const std::string& s)
{
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            out.push_back(0xFFFD);
            continue;
        }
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
