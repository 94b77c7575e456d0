/*
 * Widgets that show text through one child label, made from a system or TTF font, a bitmap font or
 * a character map. The base keeps its own copy of the string, so the text outlives a label that is
 * swapped or fails to load. A change of text, font or area ends in labelChanged: a widget that
 * ignores its set size takes the size of the label, while a fixed one passes its size on to the
 * label, and both then centre it.
 */
#include "engine/ui/Text.h"

#include "engine/Log.h"

namespace engine::ui {

namespace {

bool isFontFile(const std::string& name)
{
    // The match is by exact spelling, so "a.Ttf" is not seen as a file and applyFont takes it for
    // a system font name.
    for (const char* ext : {".ttf", ".otf", ".TTF", ".OTF"}) {
        std::string e(ext);
        // The length test must come first: for the name "a", 1 - 4 would wrap around and compare
        // would throw.
        if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

template <class T>
T* make()
{
    return createAutoreleased<T>();
}

}  // namespace

// ---------------------------------------------------------------- base

void TextWidgetBase::setString(const std::string& text)
{
    _text = text;
    if (_label) _label->setString(text);
    labelChanged();
}

void TextWidgetBase::replaceLabel(Label* label)
{
    // Removing a label that is then added again could drop its last reference. A null label is
    // accepted: the old one goes away and _text waits for the next.
    if (label == _label) return;
    if (_label) _label->removeFromParent();
    _label = label;
    if (_label) {
        _label->setAnchorPoint(Vec2(0.5f, 0.5f));
        _label->setString(_text);
        // The order of -1 draws the label behind children added at 0 or above.
        addChild(_label, -1);
    }
    applyTextArea();
    labelChanged();
}

void TextWidgetBase::labelChanged()
{
    if (_ignoreSize) setAdaptedContentSize(_label ? _label->getContentSize() : Size::ZERO);
    // Needed even after the resize above, because setContentSize reports only real changes and a
    // new label of the same size still has to be placed.
    onSizeChanged();
}

void TextWidgetBase::onSizeChanged()
{
    // Only a fixed-size widget limits its label. An adapting one took its size from the label, so
    // feeding it back would be circular.
    if (!_ignoreSize) applyTextArea();
    const Size& s = getContentSize();
    // The label is anchored at its middle, so a 200 x 60 widget places it at (100, 30).
    if (_label) _label->setPosition(s.width / 2, s.height / 2);
}

// ---------------------------------------------------------------- Text

Text* Text::create()
{
    return make<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    Text* t = create();
    if (!t) return nullptr;
    // The fields are set directly so that the font is applied once, not once per setter.
    t->_fontName = fontName;
    t->_fontSize = fontSize;
    t->applyFont();
    t->setString(text);
    return t;
}

bool Text::init()
{
    if (!Widget::init()) return false;
    Label* l = Label::createWithSystemFont("", "", _fontSize);
    if (!l) return false;
    replaceLabel(l);
    return true;
}

void Text::applyFont()
{
    if (!_label) return;
    if (isFontFile(_fontName)) {
        if (_label->setTTFFont(_fontName, _fontSize)) {
            _type = Type::TTF;
        } else {
            // _fontName keeps the name that failed, so a later setFontSize tries the file again.
            logMessage(LogLevel::Warning, "Text: font %s did not load; using the default font", _fontName.c_str());
            _label->setSystemFont("", _fontSize);
            _type = Type::SYSTEM;
        }
    } else {
        _label->setSystemFont(_fontName, _fontSize);
        _type = Type::SYSTEM;
    }
    labelChanged();
}

void Text::setFontName(const std::string& fontName)
{
    _fontName = fontName;
    applyFont();
}

void Text::setFontSize(float size)
{
    _fontSize = size;
    applyFont();
}

void Text::setTextColor(const Color4B& color)
{
    if (_label) _label->setTextColor(color);
}

Color4B Text::getTextColor() const
{
    return _label ? _label->getTextColor() : Color4B::WHITE;
}

void Text::setTextHorizontalAlignment(TextHAlignment h)
{
    if (_label) _label->setHorizontalAlignment(h);
}

void Text::setTextVerticalAlignment(TextVAlignment v)
{
    if (_label) _label->setVerticalAlignment(v);
}

void Text::setTextAreaSize(const Size& size)
{
    _area = size;
    // The limits must reach the label before labelChanged measures it; in adapting mode
    // onSizeChanged would not apply them.
    applyTextArea();
    labelChanged();
}

void Text::applyTextArea()
{
    if (!_label) return;
    Size area = _area;
    // An explicit area wins over the widget's size. With no area, a widget fixed at 200 x 60 gives
    // the label 200 x 60, while an adapting one gives 0 x 0.
    if (area == Size::ZERO && !_ignoreSize) area = getContentSize();
    _label->setDimensions(area.width, area.height);
}

void Text::enableOutline(const Color4B& color, int width)
{
    if (_label) _label->enableOutline(color, width);
    labelChanged();
}

void Text::enableShadow(const Color4B& color, const Size& offset, int blur)
{
    if (_label) _label->enableShadow(color, offset, blur);
}

void Text::disableEffect()
{
    if (_label) _label->disableEffect();
    labelChanged();
}

// ---------------------------------------------------------------- TextBMFont

TextBMFont* TextBMFont::create()
{
    return make<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    TextBMFont* t = create();
    if (!t) return nullptr;
    // Stored before the font is loaded, since setFntFile builds the label from _text.
    t->_text = text;
    t->setFntFile(fntFile);
    return t;
}

bool TextBMFont::init()
{
    // No label exists until setFntFile is called, and the text is only remembered until then.
    return Widget::init();
}

void TextBMFont::setFntFile(const std::string& fntFile)
{
    _fntFile = fntFile;
    Label* l = Label::createWithBMFont(fntFile, _text);
    if (!l) logMessage(LogLevel::Warning, "TextBMFont: bitmap font %s did not load", fntFile.c_str());
    replaceLabel(l);
}

// ---------------------------------------------------------------- TextAtlas

TextAtlas* TextAtlas::create()
{
    return make<TextAtlas>();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap)
{
    TextAtlas* t = create();
    if (t) t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return t;
}

bool TextAtlas::init()
{
    return Widget::init();
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap)
{
    _text = text;
    _charMapFile = charMapFile;
    // Only the first byte counts: "0" gives 48. The unsigned cast keeps a byte such as 0xC3 at 195
    // instead of a negative code.
    int start = startCharMap.empty() ? 0 : static_cast<unsigned char>(startCharMap[0]);
    Label* l = Label::createWithCharMap(charMapFile, itemWidth, itemHeight, start);
    if (!l) logMessage(LogLevel::Warning, "TextAtlas: char map %s did not load", charMapFile.c_str());
    // The new label was made without text; replaceLabel fills it from _text, which is why that is
    // set first.
    replaceLabel(l);
}

}  // namespace engine::ui
