#pragma once
// The shot controller: the one object that turns the aiming gestures, the
// power meter, the spin controls and the game modes' own choices into a
// shot, and records what the shot did.
//
// It holds the aim angle (radians, counter-clockwise from the table area's
// +x axis, kept within (-2pi, 2pi)), the power (0..100) and the spin offset
// (metres: the spin vector within the unit disc times R / 32). Every change
// of the aim runs the aim prediction (AimPrediction.h) against the shooter's
// targets and hands it to the onAimChanged hook, the target preview and the
// cue ball (stick and guide). The strike plays the cue stick's stroke, whose
// hit calls Table::shoot. While the balls roll, the contact hooks fill
// g_shotRecord; when every ball rests, power, spin and ball in hand are
// cleared and the game mode judges the shot.
//
// Binding. One instance for the process (getInstance), bound to each new
// game screen by init with that screen's parts (ShotControls). init replaces
// every hook it installs on them and empties the three hooks below, so
// nothing of a former screen or mode stays. The screen owns its parts: it
// calls release when it leaves the running scene or goes, and the
// controller then forgets every part of that screen, so nothing of a screen
// that is gone is ever read (a new table's cue ball asks the controller
// nothing). Until the next init the operations that need a part skip it.
//
// Gestures: a touch on the table or the wheel starts a drag from the current
// aim (cue ball AimDrag); a table drag sets base + its rotation, a wheel
// move adds its step; the end of a gesture or a tap settles the aim (cue
// ball Aim), tweening when the target is more than 0.03 rad away.
//
// Engine thread only. The contact hooks run inside the world step: they
// only write the shot record, count pots and send the ball-pocketed event.

#include <functional>

#include "engine/Math.h"
#include "foundation/GameUtils.h"
#include "table/AimPrediction.h"

namespace engine {
class Node;
}

class BallBody;
class BallSprite;
class BallTrayNode;
class CueBallSprite;
enum class CueBallMode : int;
class FineAimWheel;
class PowerMeter;
class Shooter;
class ShotJudge;
class SpinButton;
class SpinPopup;
class Table;
class TargetBallNode;
class b2Contact;

// User data of the ball-pocketed event (text 445), valid only while it is
// dispatched.
struct BallPocketedEvent {
    BallSprite* ball = nullptr;
    int pocketIndex = 0;  // 0..5
};

// The parts of a game screen the controller drives; the screen owns them.
struct ShotControls {
    engine::Node* screen = nullptr;  // whose parts these are (see release)
    Table* table = nullptr;
    FineAimWheel* fineAimWheel = nullptr;
    PowerMeter* powerMeter = nullptr;
    BallTrayNode* ballTray = nullptr;
    TargetBallNode* targetPreview = nullptr;
    SpinPopup* spinPopup = nullptr;
    SpinButton* spinButton = nullptr;
    ShotJudge* gameMode = nullptr;
};

class ShotController {
public:
    static constexpr float kSettleThreshold = 0.03f;  // radians
    static constexpr float kTweenSeconds = 0.24f;
    static constexpr float kTweenStep = 0.016f;
    static constexpr float kStrokeTime = 0.1f;
    static constexpr float kStrokeHold = 0.2f;
    static constexpr float kStrokeReturn = 0.2f;

    static ShotController* getInstance();

    ShotController(const ShotController&) = delete;
    ShotController& operator=(const ShotController&) = delete;

    // --- binding and state ---
    // Binds to a new game screen's parts (see above); aim, power and spin
    // become 0 without touching the widgets.
    void init(const ShotControls& controls);
    // Forgets every part when bound to `screen`; otherwise nothing.
    void release(const engine::Node* screen);
    // Hands the controls to the player (true) or takes them away: table
    // touch, wheel, meter and spin button on or off, shown or hidden; with
    // ball in hand the cue ball can then be dragged (mode InHand), else its
    // drag is off and it shows the aim (mode Aim).
    void setTouchEnabled(bool enabled);
    // The cue ball's mode, then the aim refreshed.
    void setCueBallMode(CueBallMode mode);
    // The cue ball back home; outside the break, slid from the centre of the
    // table area to the first free spot.
    void respotCueBall();
    // The table reset, the aim at the nearest ball, power and spin zero.
    void resetForNewRack();

    // --- aim (radians) ---
    // The one entry that changes aimAngle: wrapped, through angleFilter when
    // set, wrapped again, then refreshed.
    void setAngle(float angle);
    // The prediction for `angle` handed on; aimAngle stays.
    void refreshAim(float angle);
    void beginAimDrag();
    void setAngleFromBase(float delta);
    void rotateBy(float delta);
    void settleAim(float target);
    // Angle from the cue ball to a table-area point.
    float angleTo(const engine::Vec2& point) const;
    // The nearest object ball on the table (of equal ones the earlier in
    // Table::balls), or null.
    BallSprite* findNearestBall() const;
    void aimAt(const engine::Vec2& point);
    // At the nearest object ball, else in a random direction in [0, 2pi);
    // bypasses angleFilter.
    void aimAtNearestBall();
    // Animated aim changes the shorter way round (0.24 s in steps of
    // 0.016 s, on the table under key text 482); nothing at all, `done`
    // included, when there is no turn to make. A new tween replaces the
    // running one.
    void tweenAngleTo(float target, std::function<void()> done);
    void tweenAngleFromBase(float delta, std::function<void()> done);
    void tweenRotateBy(float delta, std::function<void()> done);
    void tweenAimAt(const engine::Vec2& point, std::function<void()> done);
    void stopAimTween();

    // The aim prediction against the shooter's targets.
    void computeAim(AimInfo& info, float angle) const;
    float castAimAtBalls(BallSprite** ballOut, float angle) const;
    float castAimAtCushions(engine::Vec2& directionOut, float angle) const;
    // True when the shot record's shooter may not hit `ball` first.
    bool isWrongTarget(const BallSprite* ball) const;
    static float wrapAngle(float angle) { return AimPrediction::wrapAngle(angle); }

    // --- power and spin ---
    // Clamped to 0..100 (NaN gives 100), shown on the meter and as the cue
    // stick's pull-back.
    void setForce(float power);
    // Animated, on the meter under key text 481; nothing (done included) when
    // the clamped target is the current power.
    void tweenForce(float target, std::function<void()> done);
    void stopForceTween();
    // Clamped into the unit disc, shown on the spin popup and button; the
    // offset becomes spin x R / 32 metres.
    void setSpin(const engine::Vec2& spin);

    // --- the shot ---
    // Nothing at all at power 0. Otherwise: onShoot, the cue ball to Aim, the
    // preview hidden, the local human shooter's turn ended, the touching
    // contacts reported, every control disabled and hidden, the spin popup
    // closed, then the stroke (0.1 s, hold 0.2 s, back 0.2 s).
    void shoot();
    // Every ball already touching the cue ball on the side of the aim is
    // reported to the contact rules as hit.
    void fireTouchingContacts();
    void hookContactListener();

    // Hook handlers.
    void onBallsStopped();
    void onStrokeHit();
    void onStrokeDone();
    void onCushionContact(BallBody* ball);
    void onBallBallContact(BallBody* a, BallBody* b);
    void onBallPocketed(BallBody* ball, int pocketIndex);

    // Hooks of the current game screen, emptied by init.
    std::function<float(float)> angleFilter;
    std::function<void(AimInfo&)> onAimChanged;
    std::function<void()> onShoot;

    engine::Node* screen = nullptr;
    Table* table = nullptr;
    CueBallSprite* cueBall = nullptr;
    FineAimWheel* fineAimWheel = nullptr;
    PowerMeter* powerMeter = nullptr;
    BallTrayNode* ballTray = nullptr;
    TargetBallNode* targetPreview = nullptr;
    SpinPopup* spinPopup = nullptr;
    SpinButton* spinButton = nullptr;
    ShotJudge* gameMode = nullptr;

    float dragBaseAngle = 0;
    float aimAngle = 0;
    float force = 0;
    engine::Vec2 spinOffset;

private:
    ShotController() = default;

    // The shot record's shooter, or null.
    static Shooter* shooter();
    // The shooter's targets; null without a shooter (nothing is then wrong).
    const std::vector<BallSprite*>* allowedTargets() const;
    void installTableHooks();
    void installWheelHooks();
    void installTrayLink();
    // The spin button's button enabled and bright, or neither.
    void setSpinButtonActive(bool active);
    // Reports the first touching cushion contact of the ball; false when none.
    bool reportCushionContact(BallBody* ball);
    void reportContact(b2Contact* contact);
};
