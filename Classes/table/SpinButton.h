#pragma once
// The spin button of the game screen's side panel: a small picture of the
// cue ball with a marker where the cue will strike it. Its click opens the
// spin popup linked to it (nothing before one is linked). It only shows the
// spin; the value lives in the shot controller, which clamps it to the unit
// disc and pushes it here (setSpin).
//
// Spin vector: x side spin, y follow (marker above the centre) or draw. The
// button's ball is centred on (41.5, 41.5) of its own space and the marker
// moves within 36 points of that centre.
//
// An effect button (it slides in from and out to the nearest screen edge,
// and runs its click at the press). Engine thread only.

#include "engine/Math.h"
#include "ui/EffectButton.h"

namespace engine {
class Sprite;
}

class SpinPopup;

class SpinButton : public EffectButton {
public:
    static constexpr float kCentreX = 41.5f;
    static constexpr float kCentreY = 41.5f;
    static constexpr float kMarkerReach = 36;

    // Null when the button image or the marker frame does not load.
    static SpinButton* create();

    bool init() override;
    // Moves the marker; a spin longer than 1 is shown on the rim.
    void setSpin(const engine::Vec2& spin);
    void setSpinPopup(SpinPopup* popup) { spinPopup = popup; }

    SpinPopup* spinPopup = nullptr;  // not owned
    engine::Sprite* marker = nullptr;
};
