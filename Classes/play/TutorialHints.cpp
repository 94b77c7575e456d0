// The tutorial's hand: it sweeps the aim round the cue ball, pulls the power
// meter and rolls the fine-aim wheel, over and over, until the step is done.
#include <cmath>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "play/GameScene.h"
#include "play/TutorialMode.h"
#include "table/CueBallSprite.h"
#include "table/FineAimWheel.h"
#include "table/PowerMeter.h"
#include "table/ShotController.h"
#include "table/Table.h"

using namespace engine;

namespace {

constexpr float kSweepWait = 0.5f;
constexpr float kSweepTime = 1.0f;
constexpr float kFadeTime = 0.2f;
constexpr float kPressTime = 0.2f;
constexpr float kSlideTime = 1.0f;
constexpr float kHoldTime = 0.3f;
constexpr float kRestTime = 0.4f;
constexpr float kRingFrom = 0.3f;
constexpr float kRingTime = 0.4f;
// Where the hand presses on the power meter and where it pulls to, from the
// meter's centre in its own points: the bar's top edge, then about 80 % down.
constexpr float kMeterPress = 190, kMeterPull = -110;
constexpr float kWheelStroke = 110;  // points either side of the wheel's centre
constexpr float kFingerX = 40.0f / 120, kFingerY = 1 - 6.0f / 140;

// Wrapped into (-pi, pi]: the shorter way round.
float shortestTurn(float from, float to)
{
    float d = std::remainder(to - from, 2 * kPi);
    if (d <= -kPi) d += 2 * kPi;
    return d;
}

}  // namespace

void TutorialMode::startAimHint(float goal)
{
    if (!hand || !arrow) return;
    hintTo = goal;
    updateAimHint(ShotController::getInstance()->aimAngle);
    hand->stopAllActions();
    hand->setFlippedX(false);
    hand->setAnchorPoint(Vec2(kFingerX, kFingerY));
    hand->setOpacity(255);
    hand->setVisible(true);
    arrow->setVisible(true);
    auto* round = Sequence::create(CallFunc::create([this] {
                                       placeAimHint(0);
                                       pressRing();
                                   }),
                                   DelayTime::create(kSweepWait),
                                   ActionFloat::create(kSweepTime, 0, 1, [this](float t) { placeAimHint(t); }),
                                   DelayTime::create(kSweepWait));
    hand->runAction(RepeatForever::create(round));
}

void TutorialMode::updateAimHint(float angle)
{
    hintFrom = angle;
    if (arrow && arrow->isVisible() && hand && hand->getNumberOfRunningActions() > 0) placeAimHint(0);
}

void TutorialMode::placeAimHint(float t)
{
    const Table* table = scene ? scene->table : nullptr;
    if (!table || !table->cueBall || !hand || !arrow) return;
    const float a = hintFrom + t * shortestTurn(hintFrom, hintTo);
    const Vec2 centre = table->cueBall->getPosition();
    arrow->setPosition(centre);
    arrow->setRotation(-radiansToDegrees(a));
    const float reach = kArrowLength * arrow->getScaleX();
    hand->setPosition(tableToScreen(centre + Vec2(std::cos(a), std::sin(a)) * reach));
}

void TutorialMode::startPowerHint()
{
    const PowerMeter* meter = scene ? scene->powerMeter : nullptr;
    if (!meter) return;
    const float s = meter->getScaleY();
    runDragHint(meter->home + Vec2(0, kMeterPress * s), meter->home + Vec2(0, kMeterPull * s));
}

void TutorialMode::startFineAimHint()
{
    const FineAimWheel* wheel = scene ? scene->fineAimWheel : nullptr;
    if (!wheel) return;
    updateFineAimHint(ShotController::getInstance()->aimAngle);
    const Vec2 stroke(0, kWheelStroke * wheel->getScaleY() * fineAimDirection);
    runDragHint(wheel->home - stroke, wheel->home + stroke);
}

void TutorialMode::updateFineAimHint(float angle)
{
    const float direction = shortestTurn(angle, targetAngle) > 0 ? 1.0f : -1.0f;
    if (direction == fineAimDirection) return;
    fineAimDirection = direction;
    // Turned past the goal: the hand now rolls the other way.
    if (step == kStepFineAim && hand && hand->isVisible()) startFineAimHint();
}

void TutorialMode::runDragHint(const Vec2& from, const Vec2& to)
{
    if (!hand) return;
    hand->stopAllActions();
    // On the right half the hand comes from the right, so it stays on screen.
    const bool right = scene && from.x > scene->getContentSize().width / 2;
    hand->setFlippedX(right);
    hand->setAnchorPoint(Vec2(right ? 1 - kFingerX : kFingerX, kFingerY));
    hand->setPosition(from);
    hand->setOpacity(0);
    hand->setVisible(true);
    auto* round = Sequence::create(Place::create(from), FadeIn::create(kFadeTime),
                                   CallFunc::create([this] { pressRing(); }), DelayTime::create(kPressTime),
                                   MoveTo::create(kSlideTime, to), DelayTime::create(kHoldTime),
                                   FadeOut::create(kFadeTime), DelayTime::create(kRestTime));
    hand->runAction(RepeatForever::create(round));
}

void TutorialMode::pressRing()
{
    if (!ring) return;
    ring->stopAllActions();
    ring->setPosition(hand ? hand->getAnchorPointInPoints() : Vec2());
    ring->setScale(kRingFrom);
    ring->setOpacity(255);
    ring->setVisible(true);
    ring->runAction(Sequence::create(Spawn::create(ScaleTo::create(kRingTime, 1), FadeOut::create(kRingTime)),
                                     Hide::create()));
}
