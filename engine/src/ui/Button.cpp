/*
 * Draws a button from three nine-slice images, of which one is visible at a time, with an optional
 * title above them. Changing an image or the size goes through placeRenderers(), which keeps
 * everything centred, and onLookChanged() picks the image for the current look. The title label is
 * made by the first title setter; the setters also store their values, so they can be called in
 * any order.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

namespace {

bool isFontFile(const std::string& name)
{
    auto ends = [&](const char* ext) {
        std::string e(ext);
        // The length test comes first because the subtraction would wrap around for a name shorter
        // than the extension.
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    // Mixed case such as ".Ttf" does not match and is taken as the name of a system font.
    return ends(".ttf") || ends(".otf") || ends(".TTF") || ends(".OTF");
}

}  // namespace

Button* Button::create()
{
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init()
{
    if (!Widget::init()) return false;
    _normal = NineSliceSprite::create();
    _pressed = NineSliceSprite::create();
    _disabled = NineSliceSprite::create();
    if (!_normal || !_pressed || !_disabled) return false;
    // The images lie at -2 and the title at -1, so the title is drawn over them and both stay
    // below children added at 0 or higher.
    addChild(_normal, -2);
    addChild(_pressed, -2);
    addChild(_disabled, -2);
    setTouchEnabled(true);
    onLookChanged();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type)
{
    _normal->setImage(name, type);
    // Only the normal image can set the button's size; the pressed and disabled ones are fitted to
    // whatever size is in force.
    adaptSize();
    onLookChanged();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    _pressed->setImage(name, type);
    placeRenderers();
    onLookChanged();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    _disabled->setImage(name, type);
    placeRenderers();
    onLookChanged();
}

void Button::adaptSize()
{
    if (_ignoreSize && _normal->hasImage())
        setAdaptedContentSize(_normal->getOriginalSize());
    // Runs even when the size is left alone, so that a newly set image gets the present size.
    placeRenderers();
}

// Hidden images are sized as well, so a change of look needs no new layout. A size of 200 x 80
// puts the centres at (100, 40).
void Button::placeRenderers()
{
    const Size& s = getContentSize();
    for (NineSliceSprite* r : {_normal, _pressed, _disabled}) {
        r->setContentSize(s);
        r->setPosition(s.width / 2, s.height / 2);
    }
    if (_title) _title->setPosition(s.width / 2, s.height / 2);
}

void Button::onSizeChanged()
{
    placeRenderers();
}

// A look without an image of its own falls back to the normal image.
NineSliceSprite* Button::getCurrentRenderer() const
{
    switch (currentLook()) {
    case Look::Disabled: return _disabled->hasImage() ? _disabled : _normal;
    case Look::Pressed: return _pressed->hasImage() ? _pressed : _normal;
    case Look::Normal: break;
    }
    return _normal;
}

void Button::onLookChanged()
{
    // Before init() has created the images there is nothing to switch.
    if (!_normal) return;
    NineSliceSprite* shown = getCurrentRenderer();
    for (NineSliceSprite* r : {_normal, _pressed, _disabled}) r->setVisible(r == shown);
    // Grey stands in for a missing disabled image only. Otherwise the state goes back to NORMAL,
    // which restores the colours once the button is enabled again.
    bool grey = currentLook() == Look::Disabled && shown == _normal;
    _normal->setState(grey ? NineSliceSprite::State::GRAY : NineSliceSprite::State::NORMAL);
}

void Button::setScale9Enabled(bool enabled)
{
    for (NineSliceSprite* r : {_normal, _pressed, _disabled}) r->setScale9Enabled(enabled);
}

void Button::setCapInsets(const Rect& insets)
{
    for (NineSliceSprite* r : {_normal, _pressed, _disabled}) r->setCapInsets(insets);
}

void Button::ensureTitle()
{
    if (_title) return;
    _title = isFontFile(_titleFont) ? Label::createWithTTF(_titleText, _titleFont, _titleSize)
                                    : Label::createWithSystemFont(_titleText, _titleFont, _titleSize);
    // If the wanted font gives no label, a system font is tried so that the text still shows.
    // Should that fail too, _title stays null and the next setter tries again.
    if (!_title) _title = Label::createWithSystemFont(_titleText, "", _titleSize);
    if (!_title) return;
    _title->setAnchorPoint(Vec2(0.5f, 0.5f));
    _title->setAlignment(_titleH, _titleV);
    _title->setColor(_titleColor);
    addChild(_title, -1);
    placeRenderers();
}

void Button::setTitleText(const std::string& text)
{
    _titleText = text;
    ensureTitle();
    // Needed when the label already existed, as ensureTitle() then returns without touching the
    // text.
    if (_title) _title->setString(text);
}

void Button::setTitleFontName(const std::string& fontName)
{
    _titleFont = fontName;
    if (!_title) {
        // A label created now already uses _titleFont, so nothing is left to do.
        ensureTitle();
        return;
    }
    if (isFontFile(fontName)) {
        // A font file that does not load is replaced by a system font at the same size.
        if (!_title->setTTFFont(fontName, _titleSize)) _title->setSystemFont("", _titleSize);
    } else {
        _title->setSystemFont(fontName, _titleSize);
    }
}

void Button::setTitleFontSize(float size)
{
    _titleSize = size;
    ensureTitle();
    if (!_title) return;
    // Asks the label and not _titleFont, because the label may have fallen back to a system font
    // although a font file was requested.
    if (_title->getLabelType() == Label::Type::TTF)
        _title->setTTFFont(_title->getFontFile(), size);
    else
        _title->setSystemFontSize(size);
}

void Button::setTitleColor(const Color3B& color)
{
    _titleColor = color;
    ensureTitle();
    if (_title) _title->setColor(color);
}

void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v)
{
    _titleH = h;
    _titleV = v;
    ensureTitle();
    if (_title) _title->setAlignment(h, v);
}

}  // namespace engine::ui
