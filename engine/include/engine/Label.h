#pragma once
// Labels: text drawn with a TTF font or the system font (FreeType), a bitmap
// font (text .fnt + page image) or a character map (a grid of equal cells).
//
// Sizes come from the real glyphs and are the same for a given font file:
// - Width: the widest line's pen advance (kerning included); height: lines x
//   the font's line height (for bitmap fonts its lineHeight; for char maps
//   the cell height).
// - An outline of width w adds 2w to both (the glyphs grow by w on each
//   side); a shadow adds nothing (it is drawn outside the box).
// - With fixed dimensions the content size is the dimensions (a zero height
//   means the measured height) and lines wrap at the width; with a max line
//   width lines wrap there and the size stays measured.
// - Lines break at '\n'; wrapping breaks at spaces, and inside a word only
//   when the word alone is too wide.
// Fonts: an empty system font name, or one that is no font file found
// through the search paths, means the default font, DejaVu Sans. Font sizes
// are in points = pixels. A TTF label whose font does not load is not made
// (null). The text colour and the node's colour and opacity tint the glyphs
// of every kind. Anchor (0.5, 0.5).
//
// Drawing. TTF and system-font glyphs come from one glyph atlas shared by all
// labels: each glyph is rendered once per font, size and outline, font files
// stay open, so changing a text (a counter every frame) reads no file and
// renders only glyphs never shown before. A label is one draw of quads per
// atlas page: shadow, then outline, then the glyphs; labels that follow each
// other in draw order on one page go out in one draw call. At an opacity
// below 255 the outline shows through the glyphs' edges a little, as each
// layer is blended in turn.

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Texture2D;
namespace font {
struct QuadRun;
}

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// What every kind of text node offers, so code can set a text without
// knowing the node's class.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

class Label : public Node, public LabelProtocol {
public:
    enum class Type { TTF, SYSTEM, BMFONT, CHARMAP };
    // What happens when the text does not fit fixed dimensions.
    enum class Overflow {
        NONE,           // drawn past the box edges are cut
        CLAMP,          // the same (kept for callers that name it)
        SHRINK,         // the font size goes down until it fits
        RESIZE_HEIGHT,  // the height follows the text
    };

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    // null when the .fnt or its page image does not load.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);
    // Cells of itemWidth x itemHeight, left to right then top to bottom, the
    // first showing `startChar`. null when the image does not load or a cell
    // size is not positive.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar);

    Label();
    ~Label() override;
    bool init() override;

    Type getLabelType() const { return _type; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return _text; }

    // TTF / system font. Switching kind at run time is allowed.
    bool setTTFFont(const std::string& fontFile, float fontSize);
    void setSystemFont(const std::string& fontName, float fontSize);
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _fontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _fontSize; }
    float getFontSize() const { return _fontSize; }
    // The font file in use (TTF and system kinds).
    const std::string& getFontFile() const { return _fontPath; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // TTF / system only; width in pixels, 0 turns it off.
    void enableOutline(const Color4B& color, int width = 1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blurRadius = 0);
    void disableEffect();
    int getOutlineSize() const { return _outlineWidth; }
    bool isShadowEnabled() const { return _shadow; }

    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, _vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(_hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return _overflow; }
    // The size actually used after shrinking (the set size otherwise).
    float getRenderFontSize() const { return _renderFontSize; }

    float getLineHeight() const { return _lineHeight; }
    int getStringNumLines() const { return static_cast<int>(_lineCount); }

    void setBlendFunc(const BlendFunc& blend)
    {
        _blend = blend;
        requestRedraw();
    }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // Glyph pictures the atlas has rendered so far in the process (each one
    // once), for measuring.
    static size_t getRenderedGlyphCount();
    // The texture drawn: the glyph atlas page of TTF / system text (null while
    // there is nothing to draw), else the font's page or the char map.
    Texture2D* getTextTexture();

    struct BitmapFont;  // parsed .fnt, shared between labels

private:
    // A plain label with the text and layout the font factories share.
    static Label* createWithText(const std::string& text, const Size& dimensions, TextHAlignment hAlign,
                                 TextVAlignment vAlign);
    void relayout();
    void layoutFreeType();
    void layoutGlyphRuns();

    Type _type = Type::SYSTEM;
    std::string _text;
    std::string _fontName;  // system font name as given
    std::string _fontPath;  // resolved font file (TTF / system)
    float _fontSize = 12;
    float _renderFontSize = 12;
    Color4B _textColor = Color4B::WHITE;
    int _outlineWidth = 0;
    Color4B _outlineColor = Color4B::BLACK;
    bool _shadow = false;
    Color4B _shadowColor;
    Size _shadowOffset;
    int _shadowBlur = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Size _dimensions;
    float _maxLineWidth = 0;
    Overflow _overflow = Overflow::NONE;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    float _lineHeight = 0;
    size_t _lineCount = 0;

    // Bitmap font / char map
    std::shared_ptr<BitmapFont> _bmFont;
    Texture2D* _pageTexture = nullptr;
    int _itemWidth = 0, _itemHeight = 0, _startChar = 0;

    // Glyph quads in node space, coloured by layer, in runs of one texture.
    std::vector<Vertex> _glyphVertices;
    std::vector<uint16_t> _glyphIndices;
    std::vector<font::QuadRun> _runs;
    std::vector<Vertex> _scratch;
};

}  // namespace engine
