#pragma once
// The power meter: the vertical gauge (80 x 420) beside the table with which
// the player sets the power of a shot and strikes it. A touch on the gauge
// sets the power from the finger's height (0 at the bar's top edge, 100 at
// its bottom edge and below, linear between), dragging changes it even off
// the gauge, and lifting the finger strikes (ShotController::shoot, which
// does nothing at power 0). A touch that begins outside the gauge is not
// claimed and reaches the nodes below.
//
// The meter keeps no power of its own: every change goes through
// ShotController::setForce, which clamps and stores it and calls setForce
// here for display. The bar fills from its top edge down; a cue picture
// below the filled part shows the pull-back: its tip 20 points below the
// filled part, cut to reach 5 points above the bar's bottom edge (nothing of
// it shows at full power).
//
// The cue picture is the selected cue's (g_selectedCueIndex as a catalogue
// index). With an empty catalogue, or a stick without a cue picture, the
// marker waits without a picture; every cue-look event (text 296) gives it
// the new look's frame. The picture is cut within its own frame, so a frame
// from a sprite sheet (rotated too) shows only its own cue.
//
// Mirror gauges: horizontal copies of the bar that other nodes host (the game
// screen hosts one). Each is a child of its host, hidden until the meter is
// touched, fading in over 0.2 s at the touch and out (then hidden) over 0.2 s
// at the release. The meter keeps plain pointers to them: a host must
// outlive the meter (the game screen, the meter's own parent, does).
//
// A sliding panel from and to the nearest screen edge, hidden at first.
// Engine thread only.

#include <map>

#include "engine/Math.h"
#include "ui/SlidingNode.h"

namespace engine {
class EventListenerTouchOneByOne;
class ProgressTimer;
class Sprite;
class SpriteFrame;
}  // namespace engine

class PowerMeter : public SlidingNode {
public:
    static constexpr float kWidth = 80;
    static constexpr float kHeight = 420;
    static constexpr float kGaugeFade = 0.2f;

    static PowerMeter* create();
    PowerMeter();
    ~PowerMeter() override;

    bool init() override;

    // Shows a power (clamped to 0..100; anything not above 0, NaN too, is 0)
    // on the bar, the cue marker and every mirror gauge. Its only caller is
    // ShotController::setForce.
    void setForce(float power);
    // The shot controller's power.
    float getForce() const;
    // The touch on or off. A touch held at that moment ends as a release
    // would (it strikes); the rest of that touch does nothing.
    void setEnabled(bool enabled);
    // The host's mirror gauge, made (at z 10 on the host) on the first call.
    engine::Node* addMirrorGauge(engine::Node* host);

    // Power for a touch at a world point.
    float powerFromTouch(const engine::Vec2& worldPoint) const;
    void updateCueMarker();
    void buildUi();
    void initTouchListener();
    void initEventListeners();

    engine::Sprite* cueMarker = nullptr;
    engine::ProgressTimer* bar = nullptr;
    bool touching = false;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    std::map<engine::Node*, engine::Node*> mirrorGauges;

private:
    void setMarkerFrame(engine::SpriteFrame* frame);
    void onTouchReleased();
    // The marker's whole picture, which every cut starts from; retained.
    engine::SpriteFrame* markerFrame = nullptr;
};
