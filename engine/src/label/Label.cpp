/*
 * Turns a string into textured quads and draws them, taking glyphs either from loaded font faces
 * (TTF and system types) or from one page texture cut into glyphs (.fnt fonts and character maps).
 * Setters store their value and call relayout(), which rebuilds vertices, indices, runs and
 * content size from scratch. draw() does no layout: it tints a copy of the stored vertices and
 * submits it run by run. Parsed .fnt fonts are shared between labels through a cache of weak
 * pointers, so the labels themselves keep a font alive.
 */
#include "engine/Label.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "label/FontFace.h"
#include "label/GlyphAtlas.h"
#include "label/GlyphQuads.h"
#include "renderer/DrawUtil.h"

namespace engine {

// The common text .fnt format: "common lineHeight= base=", "page id= file=",
// "char id= x= y= width= height= xoffset= yoffset= xadvance=", "kerning
// first= second= amount=". One page is drawn; glyphs of other pages are skipped.
// Numbers are integers; a line with one that is not, or that is out of range,
// is skipped (logged).
struct Label::BitmapFont {
    // x and y count from the top left of the page and yoff runs down from the top of the line, so
    // layoutGlyphRuns() flips them for its y-up quads. The member order is the one readFntLine()
    // fills by position.
    struct Glyph { float x, y, w, h, xoff, yoff, xadv; int page; };
    // Stays 0 until a "common" line is accepted; loadBitmapFont() refuses the font in that case.
    float lineHeight = 0;
    float base = 0;
    // Named by the "page" line with id 0.
    std::string pageFile;
    std::unordered_map<uint32_t, Glyph> glyphs;
    // Keyed by (first, second) in reading order, so the pair (A, V) says nothing about (V, A).
    std::map<std::pair<uint32_t, uint32_t>, float> kerning;
};

namespace {

// The entries are weak: when the last label using a font goes, its entry expires, and the next
// load of that path parses again and overwrites it. There is no lock, so callers have to share one
// thread.
std::map<std::string, std::weak_ptr<Label::BitmapFont>>& bmFontCache()
{
    static std::map<std::string, std::weak_ptr<Label::BitmapFont>> cache;
    return cache;
}

// key=value pairs of one .fnt line; values may be quoted.
std::map<std::string, std::string> fntPairs(const std::string& line)
{
    // Starts at the first space, which skips the tag word. "char id=65 x=3" gives {id: 65, x: 3}.
    // A repeated key keeps its last value.
    std::map<std::string, std::string> out;
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        // Trailing words without '=' end the scan; the pairs read so far stay.
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            size_t end = line.find('"', v + 1);
            // Without a closing quote the value runs to the end of the line, and i then lies past
            // the end, which stops the loop.
            if (end == std::string::npos) end = line.size();
            value = line.substr(v + 1, end - v - 1);
            i = end + 1;
        } else {
            size_t end = line.find(' ', v);
            value = line.substr(v, end == std::string::npos ? std::string::npos : end - v);
            // At the last pair this is npos, which the loop condition takes as the end.
            i = end;
        }
        out[key] = value;
    }
    return out;
}

using FntPairs = std::map<std::string, std::string>;

// Every .fnt number is an integer; these bounds keep each within what its
// use can hold (codepoints, pixel positions of a page, page numbers).
constexpr long kMaxCodepoint = 0x10FFFF;
constexpr long kMaxPixels = 65535;
constexpr long kMaxPage = 65535;

// One expected number of a line. An "id" with bounds from 0 and absent = -1 is required, while "x"
// with absent = 0 may be left out.
struct IntField {
    const char* key;
    long lo, hi;
    long absent;  // the value when the key is missing; outside lo..hi: the key is required
};

// Reads each field as a whole decimal integer within its bounds. False when
// one is not: the line is then refused.
template <size_t N>
bool readInts(const FntPairs& kv, const IntField (&fields)[N], long (&out)[N])
{
    for (size_t i = 0; i < N; ++i) {
        const IntField& f = fields[i];
        auto it = kv.find(f.key);
        long v = f.absent;
        if (it != kv.end()) {
            const char* begin = it->second.data();
            const char* end = begin + it->second.size();
            auto [stop, ec] = std::from_chars(begin, end, v);
            // The whole value has to be consumed: "3.5" stops at the dot and "+3" does not parse
            // at all, so both refuse the line. An empty value is refused too.
            if (ec != std::errc() || stop != end || begin == end) return false;
        }
        // Also catches a missing required key, since its absent value lies outside the bounds.
        if (v < f.lo || v > f.hi) return false;
        out[i] = v;
    }
    return true;
}

// Reads one line into `font`; false when the line is refused.
bool readFntLine(const std::string& line, Label::BitmapFont& font)
{
    // The space in each prefix matters: it keeps "chars count=" from matching "char " and
    // "kernings count=" from matching "kerning ". Lines with another tag count as read, not as
    // refused.
    FntPairs kv = fntPairs(line);
    if (line.rfind("common ", 0) == 0) {
        static constexpr IntField fields[] = {{"lineHeight", 1, kMaxPixels, 0}, {"base", -kMaxPixels, kMaxPixels, 0}};
        long v[2];
        if (!readInts(kv, fields, v)) return false;
        font.lineHeight = static_cast<float>(v[0]);
        font.base = static_cast<float>(v[1]);
    } else if (line.rfind("page ", 0) == 0) {
        static constexpr IntField fields[] = {{"id", 0, kMaxPage, -1}};
        long v[1];
        if (!readInts(kv, fields, v)) return false;
        // A page line without a file leaves the name empty, and loadBitmapFont() then refuses the
        // font.
        if (v[0] == 0) font.pageFile = kv["file"];
    } else if (line.rfind("char ", 0) == 0) {
        static constexpr IntField fields[] = {
            {"id", 0, kMaxCodepoint, -1},           {"x", 0, kMaxPixels, 0},
            {"y", 0, kMaxPixels, 0},                {"width", 0, kMaxPixels, 0},
            {"height", 0, kMaxPixels, 0},           {"xoffset", -kMaxPixels, kMaxPixels, 0},
            {"yoffset", -kMaxPixels, kMaxPixels, 0}, {"xadvance", -kMaxPixels, kMaxPixels, 0},
            {"page", 0, kMaxPage, 0},
        };
        long v[9];
        if (!readInts(kv, fields, v)) return false;
        // The index is the position in the table above, so f(1) to f(7) run from x to xadvance.
        // Reordering the table means changing the initialiser below as well.
        auto f = [&](int i) { return static_cast<float>(v[i]); };
        font.glyphs[static_cast<uint32_t>(v[0])] = {f(1), f(2), f(3), f(4), f(5), f(6), f(7), static_cast<int>(v[8])};
    } else if (line.rfind("kerning ", 0) == 0) {
        static constexpr IntField fields[] = {{"first", 0, kMaxCodepoint, -1},
                                              {"second", 0, kMaxCodepoint, -1},
                                              {"amount", -kMaxPixels, kMaxPixels, 0}};
        long v[3];
        if (!readInts(kv, fields, v)) return false;
        font.kerning[{static_cast<uint32_t>(v[0]), static_cast<uint32_t>(v[1])}] = static_cast<float>(v[2]);
    }
    return true;
}

// Returns the parsed font, or null when the file is not found or not usable; *pagePath is written
// only on success. The caller must hold the returned pointer, because the cache does not keep the
// font alive.
std::shared_ptr<Label::BitmapFont> loadBitmapFont(const std::string& fntFile, std::string* pagePath)
{
    auto* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(fntFile);
    if (full.empty()) return nullptr;
    auto& cache = bmFontCache();
    std::shared_ptr<Label::BitmapFont> font;
    // lock() gives null for an expired entry, so a font that no label uses any more is parsed
    // again.
    if (auto it = cache.find(full); it != cache.end()) font = it->second.lock();
    if (!font) {
        font = std::make_shared<Label::BitmapFont>();
        std::istringstream in(fu->getStringFromFile(full));
        std::string line;
        int refused = 0;
        while (std::getline(in, line)) {
            // getline() removes only the '\n'. With CRLF files the '\r' would stick to the last
            // value, and "amount=-1\r" would be refused as a number.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!readFntLine(line, *font)) ++refused;
        }
        if (refused > 0)
            logMessage(LogLevel::Warning, "label: '%s': %d line(s) with a number that is not a fitting integer skipped",
                       fntFile.c_str(), refused);
        // Checked before the font enters the cache, so a broken file is never shared; the next
        // call for it parses and logs again.
        if (font->lineHeight <= 0 || font->pageFile.empty() || font->glyphs.empty()) {
            logMessage(LogLevel::Warning, "label: '%s' is not a bitmap font", fntFile.c_str());
            return nullptr;
        }
        cache[full] = font;
    }
    auto slash = full.find_last_of('/');
    // The page is looked for next to the .fnt first: "fonts/a.fnt" with page "a.png" gives
    // "fonts/a.png". If that does not exist, the bare page name is handed back.
    std::string beside = (slash == std::string::npos ? std::string() : full.substr(0, slash + 1)) + font->pageFile;
    *pagePath = fu->isFileExist(beside) ? beside : font->pageFile;
    return font;
}

// Rounds to the nearest whole size, halves upwards, but never below 1: 17.5 gives 18 and 0.3 gives
// 1.
int pixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

font::HAlign toH(TextHAlignment h)
{
    return h == TextHAlignment::LEFT ? font::HAlign::Left : h == TextHAlignment::CENTER ? font::HAlign::Center
                                                                                        : font::HAlign::Right;
}

font::VAlign toV(TextVAlignment v)
{
    return v == TextVAlignment::TOP ? font::VAlign::Top : v == TextVAlignment::CENTER ? font::VAlign::Center
                                                                                      : font::VAlign::Bottom;
}

}  // namespace

Label* Label::create()
{
    return createAutoreleased<Label>();
}

// Only fills the fields and does not lay out. Its callers choose a font next, and that call does
// the one layout needed.
Label* Label::createWithText(const std::string& text, const Size& dimensions, TextHAlignment hAlign,
                             TextVAlignment vAlign)
{
    auto* l = create();
    if (!l) return nullptr;
    l->_hAlign = hAlign;
    l->_vAlign = vAlign;
    l->_dimensions = dimensions;
    l->_text = text;
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto* l = createWithText(text, dimensions, hAlign, vAlign);
    // Needs no check, unlike setTTFFont(): an unknown font falls back to the default one.
    if (l) l->setSystemFont(font, fontSize);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto* l = createWithText(text, dimensions, hAlign, vAlign);
    if (l && !l->setTTFFont(fontFile, fontSize)) return nullptr;  // the pool frees it
    return l;
}

// Font and page texture are fetched before the label is made, so a missing file returns null
// without creating a node. The type, font and texture must be set before relayout(), which picks
// the layout by type and reads both.
Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth)
{
    std::string page;
    auto font = loadBitmapFont(fntFile, &page);
    if (!font) return nullptr;
    Texture2D* tex = TextureCache::getInstance()->addImage(page);
    if (!tex) return nullptr;
    auto* l = create();
    if (!l) return nullptr;
    l->_type = Type::BMFONT;
    l->_bmFont = font;
    // Balanced by the release in the destructor.
    tex->retain();
    l->_pageTexture = tex;
    l->_hAlign = hAlign;
    l->_maxLineWidth = maxLineWidth;
    l->_text = text;
    l->relayout();
    return l;
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar)
{
    // A texture that fails to load arrives as null and is refused by the overload below.
    return createWithCharMap(TextureCache::getInstance()->addImage(charMapFile), itemWidth, itemHeight, startChar);
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar)
{
    // The cell sizes are divisors in layoutGlyphRuns(), so zero must not get through.
    if (!texture || itemWidth <= 0 || itemHeight <= 0) return nullptr;
    auto* l = create();
    if (!l) return nullptr;
    l->_type = Type::CHARMAP;
    texture->retain();
    l->_pageTexture = texture;
    l->_itemWidth = itemWidth;
    l->_itemHeight = itemHeight;
    l->_startChar = startChar;
    l->relayout();
    return l;
}

Label::Label() = default;

Label::~Label()
{
    // Null for labels that were created with a TTF or system font; their textures belong to the
    // runs and are not retained here.
    if (_pageTexture) _pageTexture->release();
}

bool Label::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // setSystemFontSize() lays out with whatever path is stored, so there has to be one before any
    // font is chosen.
    _fontPath = font::defaultFontPath();
    return true;
}

void Label::setString(const std::string& text)
{
    // Unchanged text keeps the current quads, so setting the same string every frame costs only a
    // comparison.
    if (text == _text) return;
    _text = text;
    relayout();
}

bool Label::setTTFFont(const std::string& fontFile, float fontSize)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(fontFile);
    // Tries the face before any field changes, so on failure the label keeps its earlier font and
    // layout.
    if (full.empty() || !font::loadFace(full, pixelSize(fontSize))) {
        logMessage(LogLevel::Warning, "label: font '%s' does not load", fontFile.c_str());
        return false;
    }
    _type = Type::TTF;
    _fontPath = full;
    _fontSize = fontSize;
    relayout();
    return true;
}

void Label::setSystemFont(const std::string& fontName, float fontSize)
{
    _type = Type::SYSTEM;
    _fontName = fontName;
    _fontSize = fontSize;
    // An empty or unknown name ends in the default font, so this call cannot fail.
    std::string full = fontName.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(fontName);
    _fontPath = full.empty() ? font::defaultFontPath() : full;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) { setSystemFont(fontName, _fontSize); }

void Label::setSystemFontSize(float fontSize)
{
    // Leaves the type and the font path alone, so a TTF label keeps its font and only changes
    // size.
    _fontSize = fontSize;
    relayout();
}

void Label::setTextColor(const Color4B& color)
{
    // The text colour is baked into the vertices, which is why a change needs a new layout; the
    // node's own colour is applied later, in draw().
    if (color == _textColor) return;
    _textColor = color;
    relayout();
}

void Label::enableOutline(const Color4B& color, int width)
{
    _outlineColor = color;
    // 0 turns the outline off; -3 becomes 0 and 100 becomes 64.
    _outlineWidth = std::clamp(width, 0, 64);
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius)
{
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = std::clamp(blurRadius, 0, 64);
    relayout();
}

void Label::disableEffect()
{
    _shadow = false;
    _outlineWidth = 0;
    relayout();
}

void Label::setAlignment(TextHAlignment h)
{
    setAlignment(h, _vAlign);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    _hAlign = h;
    _vAlign = v;
    relayout();
}

// A width of 0 lets the label size itself to its text. A height counts for the layout only
// together with a width.
void Label::setDimensions(float width, float height)
{
    _dimensions = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

void Label::setMaxLineWidth(float width)
{
    // Used only while the box width is 0; otherwise the box decides where lines wrap.
    _maxLineWidth = std::max(0.f, width);
    relayout();
}

void Label::setOverflow(Overflow overflow)
{
    // SHRINK takes effect only in layoutFreeType(); layoutGlyphRuns() asks only about
    // RESIZE_HEIGHT.
    _overflow = overflow;
    relayout();
}

// The buffers are emptied first because both layouts append to them and may return early. The
// label then has no vertices and draw() submits nothing, rather than showing old text.
void Label::relayout()
{
    requestRedraw();
    _glyphVertices.clear();
    _glyphIndices.clear();
    _runs.clear();
    if (_type == Type::TTF || _type == Type::SYSTEM)
        layoutFreeType();
    else
        layoutGlyphRuns();
}

// Lays the text out at the wanted size and, with SHRINK, again at smaller sizes until it fits. The
// size used goes to _renderFontSize while _fontSize stays as set, so a later layout with shorter
// text starts from the full size again.
void Label::layoutFreeType()
{
    _renderFontSize = _fontSize;
    const float ow = static_cast<float>(_outlineWidth);
    // The outline takes room on both sides: a box of 200 with an outline of 3 leaves 194. The
    // lower limit of 1 covers an outline thicker than the box, where 100 - 2 * 64 would be
    // negative.
    const float wrap = _dimensions.width > 0 ? std::max(1.f, _dimensions.width - 2 * ow) : _maxLineWidth;
    std::u32string text = font::decodeUtf8(_text);
    for (;;) {
        auto face = font::loadFace(_fontPath, pixelSize(_renderFontSize));
        // Without a face the label still takes its box as content size, but has no lines and no
        // quads.
        if (!face) {
            _lineHeight = 0;
            _lineCount = 0;
            setContentSize(_dimensions);
            return;
        }
        auto m = font::metrics(*face);
        auto lines = font::layout(*face, text, wrap);
        float w = 0;
        for (const auto& l : lines) w = std::max(w, l.width);
        float h = m.lineHeight * static_cast<float>(lines.size());
        // The width is compared without the outline, since wrap already leaves it out, while the
        // height must add it. Two lines of 24 with an outline of 2 need 48 + 4 = 52 and do not fit
        // a height of 50.
        bool tooBig = _dimensions.width > 0 && (w > wrap || (_dimensions.height > 0 && h + 2 * ow > _dimensions.height));
        if (_overflow == Overflow::SHRINK && tooBig && _renderFontSize > 1) {
            // Goes down one whole size per round, such as 24, 23, 22. The test for a size above 1
            // ends the loop even when the text never fits.
            _renderFontSize = std::max(1.f, std::floor(_renderFontSize) - 1);
            continue;
        }
        _lineHeight = m.lineHeight;
        _lineCount = lines.size();
        Size size(w + 2 * ow, h + 2 * ow);
        // A box overrides the measured size: its width always, its height only when it is set and
        // the overflow is not RESIZE_HEIGHT.
        if (_dimensions.width > 0) {
            size.width = _dimensions.width;
            if (_dimensions.height > 0 && _overflow != Overflow::RESIZE_HEIGHT) size.height = _dimensions.height;
        }
        // Set before the early return, so a label with empty text still has a size.
        setContentSize(size);
        if (_text.empty() || size.width <= 0 || size.height <= 0) return;
        font::TextStyle style;
        style.textColor = _textColor;
        style.outlineWidth = _outlineWidth;
        style.outlineColor = _outlineColor;
        style.shadow = _shadow;
        style.shadowColor = _shadowColor;
        style.shadowOffset = Vec2(_shadowOffset.width, _shadowOffset.height);
        style.shadowBlur = _shadowBlur;
        font::appendGlyphQuads(*face, lines, size, toH(_hAlign), toV(_vAlign), style, _glyphVertices, _glyphIndices,
                               _runs);
        return;
    }
}

void Label::layoutGlyphRuns()
{
    // Both factories set the texture together with the type, so this also covers a label whose
    // font or map was never set up.
    if (!_pageTexture) return;
    const bool charMap = _type == Type::CHARMAP;
    const float lineHeight = charMap ? static_cast<float>(_itemHeight) : _bmFont->lineHeight;
    const float tw = static_cast<float>(_pageTexture->getPixelsWide());
    const float th = static_cast<float>(_pageTexture->getPixelsHigh());
    // At least one column and row, so a texture smaller than a cell cannot lead to a division by
    // zero below. A 160 x 64 page with 16 x 32 cells has 10 columns and 2 rows.
    const int cols = charMap ? std::max(1, _pageTexture->getPixelsWide() / _itemWidth) : 0;
    const int rows = charMap ? std::max(1, _pageTexture->getPixelsHigh() / _itemHeight) : 0;

    // Glyph of a codepoint: x, y, w, h in the page; offsets; advance.
    auto glyphOf = [&](uint32_t cp, BitmapFont::Glyph* g) -> bool {
        if (charMap) {
            // Computed as signed, so a codepoint before _startChar turns negative instead of huge.
            // With 10 columns of 16 x 32 cells, index 13 is column 3 of row 1: x = 48, y = 32.
            long idx = static_cast<long>(cp) - _startChar;
            *g = {0, 0, 0, 0, 0, 0, static_cast<float>(_itemWidth), 0};
            // A codepoint outside the map is not drawn, but its advance is already set, so it
            // leaves a blank cell.
            if (idx < 0 || idx >= static_cast<long>(cols) * rows) return false;
            g->x = static_cast<float>((idx % cols) * _itemWidth);
            g->y = static_cast<float>((idx / cols) * _itemHeight);
            g->w = static_cast<float>(_itemWidth);
            g->h = static_cast<float>(_itemHeight);
            return true;
        }
        auto it = _bmFont->glyphs.find(cp);
        // A codepoint the font lacks takes no space. The glyph is still filled with zeros because
        // callers read xadv even after false.
        if (it == _bmFont->glyphs.end()) {
            *g = {0, 0, 0, 0, 0, 0, 0, 0};
            return false;
        }
        *g = it->second;
        // Glyphs of other pages return false but keep their advance, so they leave a gap of the
        // right width.
        return g->page == 0;
    };
    auto kern = [&](uint32_t a, uint32_t b) -> float {
        if (charMap) return 0;
        auto it = _bmFont->kerning.find({a, b});
        return it == _bmFont->kerning.end() ? 0 : it->second;
    };
    // Width of a line: advances plus kerning between neighbours, so 10 and 12 with a kerning of -2
    // give 20. It must add up the same way as the pen in the drawing loop below, or wrapping and
    // alignment would not match the drawn text.
    auto advance = [&](const std::vector<uint32_t>& cps) {
        float pen = 0;
        uint32_t prev = 0;
        BitmapFont::Glyph g;
        for (uint32_t cp : cps) {
            glyphOf(cp, &g);
            pen += (prev ? kern(prev, cp) : 0) + g.xadv;
            prev = cp;
        }
        return pen;
    };
    float wrap = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    auto lines = font::wrap(font::decodeUtf8(_text), wrap, advance);
    float w = 0;
    for (const auto& l : lines) w = std::max(w, advance(l));
    float h = lineHeight * static_cast<float>(lines.size());
    Size size(w, h);
    // The same box rules as in layoutFreeType(), but outline and shadow play no part in this
    // layout.
    if (_dimensions.width > 0) {
        size.width = _dimensions.width;
        if (_dimensions.height > 0 && _overflow != Overflow::RESIZE_HEIGHT) size.height = _dimensions.height;
    }
    _lineHeight = lineHeight;
    _lineCount = lines.size();
    setContentSize(size);

    // Floored so centred text stays on whole pixels: (101 - 40) / 2 gives 30. Text taller than the
    // box makes the gap negative, so centred lines stick out at both ends; the quads are not cut
    // here.
    float topGap = _vAlign == TextVAlignment::TOP      ? 0
                   : _vAlign == TextVAlignment::CENTER ? std::floor((size.height - h) / 2)
                                                       : size.height - h;
    for (size_t li = 0; li < lines.size(); ++li) {
        float lw = advance(lines[li]);
        float pen = _hAlign == TextHAlignment::LEFT     ? 0
                    : _hAlign == TextHAlignment::CENTER ? std::floor((size.width - lw) / 2)
                                                        : size.width - lw;
        // y points up, so later lines get smaller values: with height 100, gap 20 and line height
        // 30 the line tops are at 80 and 50.
        float lineTop = size.height - topGap - lineHeight * static_cast<float>(li);
        uint32_t prev = 0;
        for (uint32_t cp : lines[li]) {
            BitmapFont::Glyph g;
            bool drawable = glyphOf(cp, &g);
            if (prev) pen += kern(prev, cp);
            prev = cp;
            // A glyph without area, such as a space, adds no quad but still moves the pen.
            if (drawable && g.w > 0 && g.h > 0) {
                // yoff points down, hence the subtraction: a line top of 80, an offset of 4 and a
                // height of 20 give a quad from y 56 to 76.
                float x0 = pen + g.xoff, y1 = lineTop - g.yoff, x1 = x0 + g.w, y0 = y1 - g.h;
                // v0 is the glyph's top edge in the page and goes with y1, the upper edge of the
                // quad; swapping them would turn the glyphs upside down.
                float u0 = g.x / tw, u1 = (g.x + g.w) / tw, v0 = g.y / th, v1 = (g.y + g.h) / th;
                const Vertex q[4] = {{x0, y0, 0, _textColor, u0, v1}, {x1, y0, 0, _textColor, u1, v1},
                                     {x0, y1, 0, _textColor, u0, v0}, {x1, y1, 0, _textColor, u1, v0}};
                font::appendQuad(_pageTexture, q, _glyphVertices, _glyphIndices, _runs);
            }
            pen += g.xadv;
        }
    }
}

// Comes from the shared atlas, so it is not a count for one label.
size_t Label::getRenderedGlyphCount() { return font::GlyphAtlas::getInstance()->getRenderedCount(); }

Texture2D* Label::getTextTexture()
{
    // Text can span several atlas pages; this is the texture of the first run, or null when
    // nothing was laid out.
    if (_type == Type::TTF || _type == Type::SYSTEM) return _runs.empty() ? nullptr : _runs.front().texture;
    return _pageTexture;
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (!renderer || _glyphVertices.empty()) return;
    const Color4B c = drawutil::vertexColor(this);
    // Tinting works on a copy, because tinting _glyphVertices itself would darken the text further
    // with each frame.
    _scratch = _glyphVertices;  // keeps its capacity from frame to frame
    // Each channel is multiplied as int and scaled back: 200 with a node value of 128 gives 100,
    // and 255 changes nothing.
    for (auto& v : _scratch)
        v.color = Color4B(static_cast<uint8_t>(v.color.r * c.r / 255), static_cast<uint8_t>(v.color.g * c.g / 255),
                          static_cast<uint8_t>(v.color.b * c.b / 255), static_cast<uint8_t>(v.color.a * c.a / 255));
    // The copy has the same order as _glyphVertices, so the offsets stored in the runs fit it
    // unchanged.
    for (const font::QuadRun& run : _runs)
        drawutil::addVertices(renderer,
                              {.node = this, .texture = run.texture, .programState = _programState, .blend = _blend,
                               .transform = transform, .color = c},
                              _scratch.data() + run.firstVertex, run.vertexCount, _glyphIndices.data() + run.firstIndex,
                              run.indexCount, _globalZOrder);
}

}  // namespace engine
