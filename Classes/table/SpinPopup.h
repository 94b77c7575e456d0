#pragma once
// The spin popup: a large picture of the cue ball on which a touch or a drag
// sets where the cue will strike it. A touch within 250 points of the
// ball's centre is taken; its offset from the centre over the ball's radius
// (217) becomes the spin, clamped to the rim, and goes to the shot
// controller, which moves this popup's marker and the spin button's. A touch
// that ends outside the ball closes the popup (the base's tap outside); so
// do the back key and the strike.
//
// Made once per game screen and reused (it is not removed after closing), so
// the spin survives opening and closing until the balls come to rest.
//
// Spin vector: x side spin, y follow (above the centre) or draw. The box's
// ball is centred on (240.5, 241) of the box's own space. Engine thread only.

#include "engine/Math.h"
#include "ui/PopupLayer.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class SpinPopup : public PopupLayer {
public:
    static constexpr float kCentreX = 240.5f;
    static constexpr float kCentreY = 241;
    static constexpr float kSpinRadius = 217;
    static constexpr float kTouchRadius = 250;

    // Null when the box or the marker frame does not load.
    static SpinPopup* create();

    bool init() override;
    // Moves the marker; a spin longer than 1 is shown on the rim.
    void setSpin(const engine::Vec2& spin);
    // Within 250 points of the ball's centre, on a shown box.
    bool isTouchInBox(engine::Touch* touch) override;
    void applyTouchSpin(engine::Touch* touch);
    void bindTouchListener();

    engine::Sprite* marker = nullptr;
};
