#pragma once
// EffectButton: the button of every screen and popup. A sliding panel
// (SlidingNode.h) around one engine button, with:
//
// - a press guard: only one effect button of a scene reacts within 0.316 s
//   of an accepted press (g_pendingButton / g_pendingButtonScene). Presses
//   on other scenes' buttons are not held back. Destroying the pending
//   button lifts the guard at once;
// - a ghost: a copy of the button's image that grows to twice its scale and
//   fades out over 0.3 s; the click callback runs when it has faded (or at
//   the press with clickImmediately), and the button takes touches again
//   after it. Without a ghost (ghostEnabled false, or a title-only button)
//   the callback and the sound run at the press;
// - a click sound (clickSound through the sound settings; empty is silent);
// - decorations on the normal image (ButtonDecoration flags).
//
// Owners enable or disable a button through `button`: setEnabled and
// setBright with the same value. Every creation form starts hidden; the
// owner shows it. Engine thread only.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Widget.h"
#include "ui/SlidingNode.h"

namespace engine {
class Ref;
class Scene;
namespace ui {
class Button;
}
}  // namespace engine

// Decorations of an effect button, on its normal image.
namespace ButtonDecoration {
constexpr unsigned Shine = 1;       // shine sweep, period 1.5 s after 2.0 s
constexpr unsigned Glow = 2;        // glow of the normal image's frame, opacity 0.75
constexpr unsigned SecondGlow = 4;  // second glow of the same frame, opacity 0.3
constexpr unsigned Overlay = 8;     // tinted additive overlay, opacity 0.8
}  // namespace ButtonDecoration

class EffectButton : public SlidingNode {
public:
    using Callback = std::function<void()>;

    static EffectButton* create(Callback callback, const engine::Vec2& homePoint, const SlideEdges& slideEdges,
                                float slideDuration, const std::string& normal, const std::string& pressed,
                                const std::string& disabled, engine::ui::TextureResType type);
    static EffectButton* create(Callback callback, const std::string& normal, const std::string& pressed,
                                const std::string& disabled, engine::ui::TextureResType type,
                                const engine::Vec2& homePoint, const SlideEdges& slideEdges, float slideDuration);
    // A title-only button (outlined title, no images).
    static EffectButton* create(Callback callback, const std::string& title, const std::string& fontName,
                                float fontSize, const engine::Vec2& homePoint, const SlideEdges& slideEdges,
                                float slideDuration);
    // Takes a laid-out button into a new effect button in its place (see adoptButton).
    static EffectButton* createFromButton(engine::ui::Button* existing, Callback callback,
                                          const SlideEdges& slideEdges, float slideDuration);

    ~EffectButton() override;
    bool init() override;

    virtual void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              engine::ui::TextureResType type);
    void setTitleText(const std::string& text);
    // The panel takes the button's size, with the button at its centre.
    void fitToButton();
    // Rebuilds the decorations on the normal image (a corner overlay stays).
    void setDecorations(unsigned flags);
    // The button becomes this one's child in place of the current one; home
    // is its old position, and this panel goes into the button's old parent.
    // The button keeps its name; the panel gets none.
    void adoptButton(engine::ui::Button* existing);
    void wireButton();
    void onPressed(engine::Ref* sender);
    void runCallback();
    void playClickSound();

    engine::ui::Button* button = nullptr;
    Callback onClick;
    bool ghostEnabled = true;
    bool clickImmediately = false;
    unsigned decorations = 0;
    std::string normalImage;
    std::string overlayImage;
    std::string overlayTexture;
    engine::Vec4 overlayColor{0.64f, 1, 1, 1};
    // Both coordinates at the smallest normal float: the default place.
    engine::Vec2 shinePosition;
    std::string clickSound;
};

// The effect button whose press is pending (null when none), and the scene
// of the last accepted press.
extern EffectButton* g_pendingButton;
extern engine::Scene* g_pendingButtonScene;
