#pragma once
// Button: a widget with three images (normal, pressed, disabled) and an
// optional title.
//
// - Images come from files or sprite frames; an empty name loads nothing.
//   Each state has its own renderer node (NineSliceSprite), children of the
//   button at local z -2, centred and sized like the button, and only the
//   renderer of the current look is visible; children the game adds to a
//   renderer show and hide with it. getRendererNormal()->getSprite() is null
//   while no normal image is loaded.
// - Looks (Widget.h): normal; pressed shows the pressed image, or the normal
//   one when there is none; disabled (not enabled, or not bright) shows the
//   disabled image, or the normal one drawn in grey when there is none.
// - Touch is on and swallowing by default; a click needs a touch that began
//   and ended on the visible, enabled button.
// - Content size follows the normal image until a size is set; then the
//   images are stretched, or nine-sliced when scale9 is on.
// - Title: a label made on first use, centred in the button at local z -1,
//   above the images. A font name ending in ".ttf" or ".otf" is a font file;
//   anything else (the empty name too) is the system font. Default size 14,
//   white. getTitleRenderer() gives the label (null before any title call),
//   for outline and shadow.

#include <string>

#include "engine/Label.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);

    bool init() override;
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    NineSliceSprite* getRendererNormal() const { return _normal; }
    NineSliceSprite* getRendererClicked() const { return _pressed; }
    NineSliceSprite* getRendererDisabled() const { return _disabled; }
    // The renderer shown now.
    NineSliceSprite* getCurrentRenderer() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _normal->isScale9Enabled(); }
    // The same insets for the three images.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _normal->getCapInsets(); }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFont; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleSize; }
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const { return _titleColor; }
    void setTitleAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::CENTER);
    Label* getTitleRenderer() const { return _title; }

protected:
    void onLookChanged() override;
    void onSizeChanged() override;

private:
    void ensureTitle();
    void placeRenderers();
    void adaptSize();

    NineSliceSprite* _normal = nullptr;
    NineSliceSprite* _pressed = nullptr;
    NineSliceSprite* _disabled = nullptr;
    Label* _title = nullptr;
    std::string _titleText;
    std::string _titleFont;
    float _titleSize = 14;
    Color3B _titleColor = Color3B::WHITE;
    TextHAlignment _titleH = TextHAlignment::CENTER;
    TextVAlignment _titleV = TextVAlignment::CENTER;
};

}  // namespace engine::ui
