/*
 * Runs the tutorial as a small state machine held in step. The shot controller's angle filter,
 * checkCueAngle, moves on from the aiming steps, and judgeShot moves on from the shooting steps;
 * both go through setTutorialStep, which sets up the controls, text and hint of the new step. The
 * goal that joins them is targetAngle, written by drawLine from the planner's shot and read by the
 * filter and the hints. restart must come before any aiming, because it installs the hooks and
 * fills the pocket centres that drawLine reads.
 */
#include "play/TutorialMode.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/BasicPlayer.h"
#include "play/ComputerPlayer.h"
#include "play/GameScene.h"
#include "play/PlanTable.h"
#include "table/AimPrediction.h"
#include "table/CueBallSprite.h"
#include "table/FineAimWheel.h"
#include "table/GuideShapesNode.h"
#include "table/PowerMeter.h"
#include "table/ShotController.h"
#include "table/ShotGeometry.h"
#include "table/SpinButton.h"
#include "table/Table.h"

using namespace engine;

namespace {

constexpr int kHintZ = 60;   // on the game screen: above the controls (10)
constexpr int kGuideZ = 12;  // in the table area: over the cloth (10), under the balls (13)
constexpr float kTextWidth = 1100;
const Color4B kTextColour(255, 240, 204, 255);
const Color4B kTextEdge(46, 24, 8, 255);
constexpr float kBallSpot = 0.8f;
// Seconds for one fade, so a whole breath, down and up, takes 1.2.
constexpr float kGuideBreath = 0.6f;
constexpr uint8_t kGuideDim = 190;  // ball 1 at this fraction of the table's width and height

ShotController& shot() { return *ShotController::getInstance(); }

Vec2 unitOf(float angle) { return Vec2(std::cos(angle), std::sin(angle)); }

// Makes a hint picture that stays hidden until a step shows it. The result is null when the
// picture or the parent is missing, so a ring asked for without a hand is null too, and callers
// test each hint before use.
Sprite* hintSprite(TextId frame, const Vec2& anchor, Node* parent, int z)
{
    Sprite* s = Sprite::createWithSpriteFrameName(TextTable::getText(frame));
    if (!s || !parent) return nullptr;
    s->setAnchorPoint(anchor);
    s->setVisible(false);
    parent->addChild(s, z);
    return s;
}

}  // namespace

TutorialMode::TutorialMode(GameScene* s) : GameMode(s)
{
    showBanner = false;
    addModeListener(TextTable::getText(event_relayout), [this](EventCustom*) { onRelayout(); });
}

// The step is set last: presenting kStepAim draws the guide from the pocket centres and then sets
// an aim, so the centres and the hooks have to be in place by then.
void TutorialMode::restart()
{
    ShotController& c = shot();
    c.angleFilter = [this](float a) { return checkCueAngle(a); };
    c.onAimChanged = [this](AimInfo& info) { onAimChanged(info); };
    c.onShoot = [this] { onShotStarted(); };
    if (scene && scene->table) ShotGeometry::pocketCentres(pocketPoints, scene->table->tableArea->getContentSize());
    GameMode::restart();
    setTutorialStep(kStepAim);
}

void TutorialMode::resetTable()
{
    Table* table = scene ? scene->table : nullptr;
    if (!table) return;
    // A cue ball in balls[0] means the rack was made earlier, so the table is only reset;
    // otherwise the balls are made first. Ball 1 is placed after either path, which would
    // otherwise decide its position. On an area of 1000 by 500 it goes to (800, 400).
    if (balls[0])
        table->reset();
    else
        rackBalls();
    const Size& area = table->tableArea->getContentSize();
    if (balls[1]) balls[1]->resetTo(Vec2(kBallSpot * area.width, kBallSpot * area.height));
    for (int n = 2; n < 16; ++n)
        if (balls[n]) balls[n]->hide();
}

void TutorialMode::initPlayer()
{
    if (clearPlayers()) return;
    player1 = new BasicPlayer(scene);
    player1->setControls(scene);
    // There is one player, who is also the opponent, so code that follows the opponent pointer
    // comes back to the same player.
    player1->opponent = player1;
    if (!scene || !scene->table) return;

    Node* panel = Node::create();
    panel->setContentSize(Size(kPanelWidth, kPanelHeight));
    if (auto* back = ui::ImageView::create(TextTable::getText(text_frame_tutorial_panel), ui::TextureResType::PLIST)) {
        back->setScale9Enabled(true);
        back->setContentSize(panel->getContentSize());
        back->setPosition(Vec2(kPanelWidth / 2, kPanelHeight / 2));
        back->setTouchEnabled(false);
        panel->addChild(back);
    }
    stepLabel = Label::createWithTTF("", TextTable::getText(asset_ttf_font), kTextSize);
    if (stepLabel) {
        stepLabel->setTextColor(kTextColour);
        stepLabel->enableOutline(kTextEdge, 2);
        stepLabel->setPosition(Vec2(kPanelWidth / 2, kPanelHeight / 2));
        panel->addChild(stepLabel);
    }
    scene->setHudContent(panel);

    // The anchor is the fingertip, 40 of 120 across and 6 of 140 down from the top, about (0.33,
    // 0.96). Setting the hand's position therefore puts the fingertip on the point, not the middle
    // of the picture.
    hand = hintSprite(text_frame_tutorial_hand, Vec2(40.0f / 120, 1 - 6.0f / 140), scene, kHintZ);
    // As a child of the hand at z -1 the ring moves with it and is drawn behind it.
    ring = hintSprite(text_frame_tutorial_ring, Vec2(0.5f, 0.5f), hand, -1);
    // Anchored at the middle of its left edge, so turning or scaling the arrow keeps its tail in
    // place.
    arrow = hintSprite(text_frame_tutorial_arrow, Vec2(0, 0.5f), scene->table->tableArea, kGuideZ);
}

void TutorialMode::assignTargetBalls()
{
    if (!player1) return;
    player1->targets.clear();
    if (balls[1]) player1->targets.push_back(balls[1]);
}

// Settles the shot by step. The pot is read from the shot record before resetShotRecord runs at
// the end, and a pocketed cue ball is brought back first without cancelling the pot: sinking both
// balls still counts as success.
void TutorialMode::judgeShot()
{
    ShotRecord& r = GameUtils::g_shotRecord;
    Table* table = scene ? scene->table : nullptr;
    if (r.cueBallPocketed && table && table->cueBall) {
        table->cueBall->reset();
        table->respotBall(table->cueBall, table->cueBall->homePosition);
    }
    const bool potted = balls[1] && std::find(r.pocketedBalls.begin(), r.pocketedBalls.end(),
                                              static_cast<ShotBall*>(balls[1])) != r.pocketedBalls.end();
    if (step == kStepShoot) {
        setTutorialStep(potted ? kStepAimAtBall : kStepAim);
    } else if (step == kStepFinalShoot) {
        if (potted) {
            GameUtils::g_mapFocusLevel = 0;
            BaseScene::switchScreen(ScreenId::LevelMap);
            // Leaves without touching the record or the turn, since the level map takes over.
            return;
        }
        setTutorialStep(kStepAimAtBall);
    }
    resetShotRecord(false);
    setTurn(player1);
}

void TutorialMode::setTutorialStep(TutorialStep next)
{
    // Stored before the step is presented, because presentAimStep picks its hint by step and
    // checkCueAngle judges a new aim by it.
    step = next;
    switch (next) {
    case kStepAim: presentAimStep(-kStartOffset, text_tutorial_aim); break;
    case kStepShoot:
    case kStepFinalShoot: presentShootStep(); break;
    case kStepAimAtBall: presentSecondAimStep(); break;
    case kStepFineAim: presentFineAimStep(); break;
    }
}

// Shared by both dragging steps. The balls go back to their places before drawLine, which measures
// from them, and drawLine comes before setAngle because it renews targetAngle. With a target of
// 1.0 radian, step 0 starts the cue at 0.4 and step 2 at 1.6. The start is 0.6 off the target, a
// cosine of about 0.83, so it doesn't snap in step 0.
void TutorialMode::presentAimStep(float cueOffset, TextId text)
{
    Table* table = scene ? scene->table : nullptr;
    if (!table) return;
    const Size& area = table->tableArea->getContentSize();
    if (table->cueBall) table->cueBall->reset();
    if (balls[1]) balls[1]->resetTo(Vec2(kBallSpot * area.width, kBallSpot * area.height));
    drawLine();
    shot().setAngle(targetAngle + cueOffset);
    enableControls(true, false, false);
    setStepText(text);
    // Step 2 aims at the ball itself, while the circle lies beside it unless the pot is straight;
    // the hand must sweep to the same goal that checkCueAngle tests.
    startAimHint(step == kStepAimAtBall ? angleToBall() : targetAngle);
}

void TutorialMode::presentShootStep()
{
    // This step is entered from inside the angle filter, when the aim has just snapped; a tween
    // still running would carry the cue off the goal again.
    shot().stopAimTween();
    enableControls(false, true, false);
    setStepText(text_tutorial_shoot);
    if (arrow) arrow->setVisible(false);
    startPowerHint();
}

void TutorialMode::presentSecondAimStep() { presentAimStep(kStartOffset, text_tutorial_aim_at_ball); }

void TutorialMode::presentFineAimStep()
{
    shot().stopAimTween();
    enableControls(false, false, true);
    setStepText(text_tutorial_fine_aim);
    if (arrow) arrow->setVisible(false);
    if (hand) {
        hand->stopAllActions();
        hand->setVisible(false);
    }
    // The wheel may still be sliding in; its hint starts from where it rests,
    // unless the step is over by then.
    if (scene)
        scene->scheduleOnce(
            [this](float) {
                if (step == kStepFineAim) startFineAimHint();
            },
            0, TextTable::getText(text_key_tutorial_fine_aim));
}

// Plans a pot of ball 1 and draws the way to it. If the table, the cue ball or ball 1 is missing
// it returns early and targetAngle keeps its last value.
void TutorialMode::drawLine()
{
    Table* table = scene ? scene->table : nullptr;
    if (!table || !table->cueBall || !balls[1]) return;
    if (!guide) {
        guide = GuideShapesNode::create();
        if (!guide) return;
        guide->setFrames(TextTable::getText(text_frame_tutorial_guide_line),
                         TextTable::getText(text_frame_tutorial_guide_circle));
        table->tableArea->addChild(guide, kGuideZ);
    }
    guide->clear();

    ComputerPlayer planner(PlanTable::fromTable(*table, {balls[1]}), scene);
    const Vec2 cue = table->cueBall->getPosition();
    // One pocket within kNearPocket is enough to have the cue ball placed anew, and the break
    // keeps that to a single placing.
    for (const Vec2& p : pocketPoints)
        if (cue.distance(p) < kNearPocket) {
            planner.placeCueBall();
            break;
        }
    ShotCandidate best = planner.findDirectShots();
    if (planner.directShots.empty() || best.cutCosine > ComputerPlayer::kThinCut) {
        planner.placeCueBall();
        best = planner.findDirectShots();
    }

    const float r = GameUtils::g_tableSpec.ballRadius;
    // Read again, not taken from cue, because the planner may have moved the cue ball since. The
    // aim point is in metres and is scaled to table pixels to match.
    const Vec2 from = table->cueBall->getPosition();
    const Vec2 to = best.aimPoint * Physics::kPixelsPerMetre;
    targetAngle = std::atan2(to.y - from.y, to.x - from.x);
    const Vec2 along = unitOf(targetAngle);
    // Both ends are drawn in by a ball radius, so the line runs from the cue ball's edge to the
    // circle's edge. The test leaves the line out when 4 pixels or less would remain, and so also
    // when the two circles overlap and it would point backwards.
    if (from.distance(to) > 2 * r + 4) guide->drawLine(from + along * r, to - along * r, kGuideWidth, 0);
    guide->drawCircle(to, r, Color3B::WHITE, 1);
    guide->setVisible(true);
    // It breathes, so the goal stands out from the aim guide's own circle.
    guide->stopAllActions();
    // Drawing again can interrupt a fade, so the opacity starts from full; it then swings between
    // 255 and 190, about three quarters.
    guide->setOpacity(255);
    guide->runAction(RepeatForever::create(
        Sequence::create(FadeTo::create(kGuideBreath, kGuideDim), FadeTo::create(kGuideBreath, 255))));
}

// Returns the aim to use: the goal once the angle is close enough, otherwise the angle unchanged.
// Closeness is the dot product of two unit vectors, the cosine of the angle between them, so the
// jump at pi does no harm: 3.13 and -3.13 are 0.023 apart, cosine 0.9997, and snap. 0.999 allows
// about 2.6 degrees to either side, 0.99999 about 0.26.
float TutorialMode::checkCueAngle(float angle)
{
    // Presenting a step takes the control away, which settles the aim once
    // more from inside this call; that inner call keeps the angle it is given.
    if (filtering) return angle;
    filtering = true;
    const Vec2 aim = unitOf(angle);
    float result = angle;
    switch (step) {
    case kStepAim:
        if (aim.dot(unitOf(targetAngle)) > kAimSnap) {
            result = targetAngle;
            setTutorialStep(kStepShoot);
        } else {
            updateAimHint(angle);
        }
        break;
    case kStepAimAtBall: {
        const float ball = angleToBall();
        if (aim.dot(unitOf(ball)) > kAimSnap) {
            // Snapping to the ball's centre gives the fine aim step a known start, from which the
            // wheel has to turn to targetAngle.
            result = ball;
            setTutorialStep(kStepFineAim);
        } else {
            updateAimHint(angle);
        }
        break;
    }
    case kStepFineAim:
        if (aim.dot(unitOf(targetAngle)) > kFineAimSnap) {
            result = targetAngle;
            setTutorialStep(kStepFinalShoot);
        } else {
            updateFineAimHint(angle);
        }
        break;
    case kStepShoot:
    case kStepFinalShoot: break;
    }
    filtering = false;
    return result;
}

// Shortens the arrow when the aim meets something nearby. A distance of 210 gives scale 0.7; 120
// would give 0.4 and is held at 0.5.
void TutorialMode::onAimChanged(const AimInfo& info)
{
    if (step != kStepAim || !arrow || !arrow->isVisible()) return;
    const float d = info.distance;
    arrow->setScale(d < kArrowLength ? std::max(d / kArrowLength, kArrowLeastScale) : 1.0f);
}

// The hints go at the strike, and the guide comes back when an aiming step next calls drawLine. A
// weak pull is raised to kLeastPower here.
void TutorialMode::onShotStarted()
{
    hideTutorialHints();
    if (shot().force <= kLeastPower) shot().setForce(kLeastPower);
}

void TutorialMode::hideTutorialHints()
{
    for (Node* n : {static_cast<Node*>(hand), static_cast<Node*>(ring), static_cast<Node*>(arrow)}) {
        if (!n) continue;
        n->stopAllActions();
        n->setVisible(false);
    }
    if (guide) {
        guide->stopAllActions();
        guide->setVisible(false);
    }
    // Drops a fine aim hint that is still waiting for its frame, so it can't show the hand again
    // after this.
    if (scene) scene->unschedule(TextTable::getText(text_key_tutorial_fine_aim));
}

void TutorialMode::enableControls(bool aiming, bool powerMeter, bool wheel)
{
    if (!scene) return;
    if (scene->table) scene->table->setEnabled(aiming);
    // The cue ball stays disabled in every step; moving it would leave the guide and targetAngle
    // measured from the wrong place.
    if (scene->table && scene->table->cueBall) scene->table->cueBall->setEnabled(false);
    if (PowerMeter* meter = scene->powerMeter) {
        meter->setEnabled(powerMeter);
        meter->show();
    }
    if (FineAimWheel* w = scene->fineAimWheel) {
        w->setEnabled(wheel);
        w->show();
    }
    // Spin is not taught: the button stays away.
    if (scene->spinButton) scene->spinButton->hide();
}

void TutorialMode::setStepText(TextId text)
{
    if (!stepLabel) return;
    stepLabel->setString(TextTable::getText(text));
    // The width is that of the unscaled label, so an earlier shrink doesn't count. A text 1375
    // wide gets scale 0.8 and fills 1100, leaving 50 on each side of the panel.
    const float w = stepLabel->getContentSize().width;
    stepLabel->setScale(w > kTextWidth ? kTextWidth / w : 1.0f);
}

void TutorialMode::onRelayout()
{
    if (scene) scene->scheduleOnce([this](float) { refreshHint(); }, 0, TextTable::getText(text_key_tutorial_refresh));
}

// Runs a frame after the event and goes by the step of that moment. Only the hints over the power
// meter and the wheel restart; the aiming hint belongs to the table.
void TutorialMode::refreshHint()
{
    switch (step) {
    case kStepShoot:
    case kStepFinalShoot: startPowerHint(); break;
    case kStepFineAim: startFineAimHint(); break;
    case kStepAim:
    case kStepAimAtBall: break;
    }
}

float TutorialMode::angleToBall() const
{
    const Table* table = scene ? scene->table : nullptr;
    if (!table || !table->cueBall || !balls[1]) return targetAngle;
    const Vec2 d = balls[1]->getPosition() - table->cueBall->getPosition();
    return std::atan2(d.y, d.x);
}

// The hand is a child of the screen while balls and guide live in the table area, so a point
// passes through world space to get from one to the other.
Vec2 TutorialMode::tableToScreen(const Vec2& tablePoint) const
{
    if (!scene || !scene->table) return tablePoint;
    return scene->convertToNodeSpace(scene->table->tableArea->convertToWorldSpace(tablePoint));
}
