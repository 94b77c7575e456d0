#pragma once
// Layout: a container widget with an optional background (a colour or a
// vertical gradient, and an image that may be nine-sliced) and optional
// clipping of its children to its content rectangle.
//
// - Children are placed where they are put (absolute positions); the layout
//   arranges nothing itself (ListView does).
// - Background: the colour layer and the image are children at the lowest
//   local z (drawn first, below every other child), sized to the layout; the
//   image renderer is made on first use (getBackGroundImageRenderer).
// - Clipping (setClippingEnabled): children draw only inside the content
//   rectangle (stencil), and widgets inside take no touch outside it.
// - Touch is off by default; a touch-enabled layout takes taps on its whole
//   rectangle, non-widget children included (a panel sprite), so it serves
//   as a tap-anywhere area or, with swallowing, as a touch blocker.
// - Default anchor (0, 0), as a container placed by its corner.

#include <string>

#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    bool init() override;

    void setBackGroundImage(const std::string& image, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _bgScale9; }
    void setBackGroundImageCapInsets(const Rect& insets);
    const Rect& getBackGroundImageCapInsets() const { return _bgInsets; }
    // The image renderer (null before an image was set).
    NineSliceSprite* getBackGroundImageRenderer() const { return _bgImage; }

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    // Gradient from `start` (top) to `end` (bottom).
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return _bgColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _bgOpacity; }

    virtual void setClippingEnabled(bool enabled)
    {
        _clipping = enabled;
        requestRedraw();
    }
    bool isClippingEnabled() const { return _clipping; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    void onSizeChanged() override;
    bool isClippingRegion() const override { return _clipping; }

    class Background;
    Background* _bgLayer = nullptr;
    NineSliceSprite* _bgImage = nullptr;
    bool _bgScale9 = false;
    Rect _bgInsets;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _bgColor = Color3B::WHITE;
    Color3B _gradientStart = Color3B::WHITE, _gradientEnd = Color3B::WHITE;
    uint8_t _bgOpacity = 255;
    bool _clipping = false;
};

}  // namespace engine::ui
