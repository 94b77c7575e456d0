#pragma once
// The tutorial: the cue ball and ball 1 alone on the table, and five steps
// that each teach one control, which is then the only one the player has.
//
//   0 aim          a drag on the table turns the aim onto the guide's circle
//   1 shoot        the power meter strikes; a pot goes on, a miss back to 0
//   2 aim at ball  the drag again, this time straight at ball 1
//   3 fine aim     the wheel turns the aim from the ball onto the circle
//   4 shoot        a pot ends the tutorial, a miss goes back to 2
//
// Each step writes its text in the HUD panel and animates a hand over its
// control. The guide (a line from the cue ball and a white circle) shows
// where the cue ball must go to pot ball 1: the ghost-ball point of the shot
// planner's straightest pot, for which the planner first moves the cue ball
// when it lies by a pocket or the pot is too thin. Aiming to within 0.999
// (steps 0 and 2, a cosine of the angle between the aims) or 0.99999 (step
// 3) snaps the cue onto the goal and moves on. Every strike has a power of
// at least 50.
//
// The end: the level map, focused on the first level. Leaving before it
// goes back to the main menu (the game screen's way out).
//
// The relayout event (the handedness switch) restarts the hand over a
// control that moved, a frame later, so the screen's own layout has run.
// The mode listens for it once for its whole life, and only while its
// screen runs.

#include "foundation/TextIds.h"
#include "play/GameMode.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

struct AimInfo;
class GuideShapesNode;

enum TutorialStep : int {
    kStepAim = 0,
    kStepShoot = 1,
    kStepAimAtBall = 2,
    kStepFineAim = 3,
    kStepFinalShoot = 4,
};

class TutorialMode : public GameMode {
public:
    static constexpr float kStartOffset = 0.6f;    // radians the cue starts off the goal
    static constexpr float kAimSnap = 0.999f;      // steps 0 and 2
    static constexpr float kFineAimSnap = 0.99999f;
    static constexpr float kLeastPower = 50;
    static constexpr float kNearPocket = 70;       // px: the planner moves the cue ball first
    static constexpr float kGuideWidth = 8;
    static constexpr float kArrowLength = 300;     // px of the arrow picture at scale 1
    static constexpr float kArrowLeastScale = 0.5f;
    static constexpr float kPanelWidth = 1200;
    static constexpr float kPanelHeight = 100;
    static constexpr float kTextSize = 36;

    explicit TutorialMode(GameScene* scene);

    // The shot controller's hooks, the pocket centres, the base restart, step 0.
    void restart() override;
    // Ball 1 at (0.8 W, 0.8 H), the other object balls off the table.
    void resetTable() override;
    // A BasicPlayer, the HUD panel with its label, the hint sprites (first
    // call); later calls clear the player.
    void initPlayer() override;
    // Ball 1 is the only target.
    void assignTargetBalls() override;
    void judgeShot() override;

    void setTutorialStep(TutorialStep next);
    // The guide for the planner's straightest pot of ball 1; sets targetAngle.
    void drawLine();
    // The shot controller's angle filter: the angle to use for a new aim.
    float checkCueAngle(float angle);
    void onAimChanged(const AimInfo& info);
    void presentAimStep(float cueOffset, TextId text);
    void presentShootStep();
    void presentSecondAimStep();
    void presentFineAimStep();
    // Hand, arrow, ring and guide hidden, their animations stopped.
    void hideTutorialHints();

    TutorialStep getStep() const { return step; }
    float getTargetAngle() const { return targetAngle; }
    GuideShapesNode* getGuide() const { return guide; }
    engine::Sprite* getHand() const { return hand; }
    engine::Sprite* getArrow() const { return arrow; }
    engine::Label* getStepLabel() const { return stepLabel; }

private:
    // Which controls the player has; the others are shown but do nothing.
    void enableControls(bool table, bool powerMeter, bool wheel);
    void setStepText(TextId text);
    void onShotStarted();
    void onRelayout();
    void refreshHint();
    // The aim at the ball's centre: its angle from the cue ball.
    float angleToBall() const;
    engine::Vec2 tableToScreen(const engine::Vec2& tablePoint) const;

    // --- hand animations (TutorialHints.cpp) ---
    void startAimHint(float goal);
    void updateAimHint(float angle);
    void placeAimHint(float t);
    void startPowerHint();
    void startFineAimHint();
    void updateFineAimHint(float angle);
    // The hand pressing at `from`, sliding to `to`, lifting; forever.
    void runDragHint(const engine::Vec2& from, const engine::Vec2& to);
    // The ring spreads and fades under the fingertip.
    void pressRing();

    float targetAngle = 0;
    GuideShapesNode* guide = nullptr;  // in the table area, made on first use
    engine::Sprite* hand = nullptr;    // on the game screen
    engine::Sprite* arrow = nullptr;   // in the table area
    engine::Sprite* ring = nullptr;    // the hand's child, under its fingertip
    engine::Label* stepLabel = nullptr;
    engine::Vec2 pocketPoints[6];      // table pixels
    TutorialStep step = kStepAim;
    // The aiming hint sweeps from hintFrom to hintTo about the cue ball.
    float hintFrom = 0;
    float hintTo = 0;
    float fineAimDirection = 0;  // +1 the hand drags up (counter-clockwise), -1 down
    bool filtering = false;      // checkCueAngle is running
};
