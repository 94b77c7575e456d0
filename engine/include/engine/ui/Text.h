#pragma once
// Text widgets over the label kinds, one class each so a dynamic_cast tells
// them apart, with the common string setter of LabelProtocol:
//   - Text: TTF font file (a name ending in ".ttf" / ".otf") or the system
//     font (any other name; empty = the default font);
//   - TextBMFont: a bitmap font (.fnt text format + page image);
//   - TextAtlas: a character map (a grid of equal cells from a start char).
// Each holds its Label (getVirtualRenderer) as a child centred in the widget.
// Content size follows the label's measured size after every change until a
// size is set; a Text with a set size lays its text out in that area
// (wrapping, alignment), the others centre the label in it. Touch is off by
// default. A font that does not load keeps the widget (logged): Text falls
// back to the default font, the other two show nothing until a good font is
// set.

#include <string>

#include "engine/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextWidgetBase : public Widget, public LabelProtocol {
public:
    void setString(const std::string& text) override;
    const std::string& getString() const override { return _text; }
    // The label drawn (null for a bitmap font or char map that did not load).
    Label* getVirtualRenderer() const { return _label; }

protected:
    // Puts a new label in place of the old one (keeps the string).
    void replaceLabel(Label* label);
    void labelChanged();
    void onSizeChanged() override;
    virtual void applyTextArea() {}

    Label* _label = nullptr;
    std::string _text;
};

class Text : public TextWidgetBase {
public:
    enum class Type { SYSTEM, TTF };

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    Type getType() const { return _type; }

    void setTextColor(const Color4B& color);
    Color4B getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment h);
    void setTextVerticalAlignment(TextVAlignment v);
    // Lays the text out in this area (0 x 0: no area, the text's own size).
    void setTextAreaSize(const Size& size);
    void enableOutline(const Color4B& color, int width = 1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blur = 0);
    void disableEffect();

protected:
    void applyTextArea() override;

private:
    void applyFont();

    std::string _fontName;
    float _fontSize = 10;
    Type _type = Type::SYSTEM;
    Size _area;
};

class TextBMFont : public TextWidgetBase {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }

private:
    std::string _fntFile;
};

class TextAtlas : public TextWidgetBase {
public:
    static TextAtlas* create();
    // Cells of itemWidth x itemHeight in the image, the first showing the
    // first character of `startCharMap`.
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);
    bool init() override;
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    const std::string& getCharMapFile() const { return _charMapFile; }

private:
    std::string _charMapFile;
};

}  // namespace engine::ui
