/*
 * Holds aim, spin and power for one table and passes each change on to the cue ball and its stick.
 * Direct setters and tweens share one path: the tweens call setAimAngle and setForce at each step,
 * so wrapping and clamping apply throughout. shoot then reads the three held values and strikes
 * the table, through the stick's stroke when there is a stick. Without a cue ball the aim is still
 * stored, but nothing is shown or struck.
 */
#include "play/TableControls.h"

#include <algorithm>
#include <cmath>

#include "foundation/GameUtils.h"
#include "play/Player.h"
#include "table/AimPrediction.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/Physics.h"
#include "table/Table.h"

using engine::Vec2;

namespace {

// Tween keys on the table node.
constexpr const char* kAimTween = "table_controls_aim";
constexpr const char* kForceTween = "table_controls_force";
constexpr float kStrokeTime = 0.1f, kStrokeHold = 0.2f, kStrokeReturn = 0.2f;
constexpr float kPi = 3.14159265f;

}  // namespace

TableControls::TableControls(Table* t) : table(t) {}

TableControls::~TableControls()
{
    // The tweens run on the table and call back into this object, so they must end with it.
    GameUtils::cancelTween(table, kAimTween);
    GameUtils::cancelTween(table, kForceTween);
}

float TableControls::angleTo(const Vec2& point) const
{
    const Vec2 d = point - table->cueBall->getPosition();
    return std::atan2(d.y, d.x);
}

void TableControls::setAimAngle(float a)
{
    angle = AimPrediction::wrapAngle(a);
    if (!table->cueBall) return;
    AimInfo info;
    AimPrediction::computeAim(info, angle, *table, nullptr);
    table->cueBall->setAim(info);
}

void TableControls::aimAt(const Vec2& point)
{
    if (table->cueBall) setAimAngle(angleTo(point));
}

void TableControls::tweenAimAt(const Vec2& point, std::function<void()> done)
{
    if (!table->cueBall) return;
    // The shorter way round.
    float turn = AimPrediction::wrapAngle(angleTo(point) - angle);
    // A turn of 5 rad becomes 5 - 2 pi = -1.283.
    if (turn > kPi) turn -= 2 * kPi;
    if (turn < -kPi) turn += 2 * kPi;
    GameUtils::tweenValue(
        table, kAimTween, [this](float a) { setAimAngle(a); }, std::move(done), angle, angle + turn, kTweenSeconds,
        kTweenStep);
}

void TableControls::aimAtNearestBall()
{
    if (BallSprite* nearest = Player::findNearestBall(table->cueBall, table->balls.items()))
        aimAt(nearest->getPosition());
}

// An offset of (3, 4) becomes (0.6, 0.8): the direction is kept.
void TableControls::setSpin(const Vec2& s) { spin = s.length() > 1 ? s.getNormalized() : s; }

void TableControls::setForce(float power)
{
    // NaN is tested first because clamp would let it through.
    force = std::isnan(power) ? 0 : std::clamp(power, 0.0f, 100.0f);
    if (table->cueBall && table->cueBall->cueStick) table->cueBall->cueStick->setForce(force);
}

void TableControls::tweenForce(float power, std::function<void()> done)
{
    GameUtils::tweenValue(
        table, kForceTween, [this](float f) { setForce(f); }, std::move(done), force, power, kTweenSeconds, kTweenStep);
}

void TableControls::shoot()
{
    if (force <= 0 || !table->cueBall) return;
    ++shots;
    // Copied now, because the hit comes later in the stroke, when aim or power may have changed.
    const float power = force, at = angle;
    const Vec2 offset = spin * (table->cueBall->radius / Physics::kPixelsPerMetre);
    CueStick* stick = table->cueBall->cueStick;
    auto hit = [this, power, at, offset, stick] { table->shoot(power, at, stick ? stick->scaleSpin(offset) : offset); };
    // Without a stick there is no stroke to wait for, so the table is struck at once.
    if (!stick) return hit();
    table->cueBall->cueStickFollows = false;
    stick->playStrike(
        hit, [this] { table->cueBall->cueStickFollows = true; }, kStrokeTime, kStrokeHold, kStrokeReturn);
}

void TableControls::setTouchEnabled(bool enabled)
{
    table->setEnabled(enabled);
    if (!table->cueBall) return;
    table->cueBall->setEnabled(enabled && GameUtils::g_shotRecord.ballInHand);
    // Whoever plays, the stick and the guide show the aim.
    table->cueBall->setCueBallMode(CueBallMode::Aim);
    // Set again, unchanged, so that the cue ball gets a freshly computed aim.
    setAimAngle(angle);
}
