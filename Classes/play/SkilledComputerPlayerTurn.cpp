// The skilled planner's timed turn: the shot planned on the table as it is,
// then played step by step on the engine's scheduler, as a person would.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/StringUtils.h"
#include "foundation/SkillTables.h"
#include "foundation/TextTable.h"
#include "play/PlayerControls.h"
#include "play/SkilledComputerPlayer.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/Physics.h"
#include "table/Table.h"

using engine::Vec2;

namespace {

constexpr float kPixels = Physics::kPixelsPerMetre;
constexpr float kPi = 3.14159265f;
constexpr float kMinDelay = 0.1f;
constexpr float kEarlyEnd = 0.016f;  // a tween's part ends this much before the next begins
constexpr int kMaxKey = 1000000;
constexpr float kAimJitter = 0.015f;  // radians
constexpr float kPlaceJitter = 10;    // pixels
constexpr float kSpinJitter = 0.1f;
constexpr float kPowerJitter = 2;
constexpr float kSafetyNearShare = 0.3f;  // of draws: the safety spot near the cue ball
constexpr float kSafetyNearReach = 4;     // ball radii the cue ball moves at most for it
constexpr float kTrimMax = 0.03f;         // radians

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// Process-wide counters of step and ticker keys, 1..1000000 and round again.
std::string nextKey(TextId format, int& counter)
{
    // The counter goes into the key, so steps waiting side by side on this object have different
    // keys. After 999999 comes 1000000, then 1.
    counter = counter >= kMaxKey ? 1 : counter + 1;
    return engine::StringUtils::format(TextTable::getText(format), counter);
}
int g_stepCounter = 0;
int g_tickerCounter = 0;

// An angle turned into (-pi, pi].
float shortTurn(float turn)
{
    // A turn of 6 rad becomes 6 - 2 pi = -0.283, the same direction reached the short way. An
    // infinite or NaN turn comes out as NaN here and is then made no turn at all.
    turn = std::remainder(turn, 2 * kPi);
    return std::isfinite(turn) ? turn : 0;
}

}  // namespace

// The queued steps hold a bare this, so none may be left in the scheduler once the object is gone.
SkilledComputerPlayer::~SkilledComputerPlayer() { cancelSteps(); }

void SkilledComputerPlayer::clear()
{
    ComputerPlayer::clear();
    cancelSteps();
}

void SkilledComputerPlayer::cancelSteps() { scheduler()->unscheduleAllForTarget(this); }

void SkilledComputerPlayer::stop()
{
    // Cancelled first, so that a strike still waiting cannot be played after the turn has ended.
    cancelSteps();
    Player::endTurn();
}

float SkilledComputerPlayer::randomDelay(float lo, float hi, float k) const
{
    const float* t = g_skillTable[kSkillRow];
    const float c = unitRandom();
    // Each draw has its own initialiser, which fixes their order, so a seeded run repeats. With
    // the skill row all zero, lo 0.4, hi 2 and c 0.5 give 1.2 s.
    const float first = 2 * unitRandom() - 1, second = 2 * unitRandom() - 1;
    const float delay = lo + c * (hi - lo) - k * (t[2] + t[3] * first + t[11] * second);
    return delay >= kMinDelay ? delay : kMinDelay;  // a NaN too
}

void SkilledComputerPlayer::callAfter(float delay, std::function<void()> fn)
{
    if (!fn) return;
    // Interval 0 and repeat 0 make this a single run after the delay. The test delay > 0 turns a
    // negative or NaN delay into 0.
    scheduler()->schedule([fn = std::move(fn)](float) { fn(); }, this, 0, 0, delay > 0 ? delay : 0, false,
                          nextKey(text_format_turn_step_key, g_stepCounter));
}

void SkilledComputerPlayer::runTicker(float duration, float rate, Ticker fn)
{
    if (!(duration > 0) || !(rate > 0) || !fn) return;
    float interval = std::max(1 / rate, engine::Director::getInstance()->getAnimationInterval());
    // A duration of 0.3 s at rate 2 has an interval of 0.5 s and would be over before its first
    // tick; at 0.8 x 0.3 = 0.24 s one tick still fits.
    if (duration < interval) interval = 0.8f * duration;
    // 1 s at rate 4 gives 4 ticks with progress 0.25, 0.5, 0.75 and 1. The count is compared with
    // INT_MAX as a double, because converting a larger value to int is undefined.
    const double whole = std::floor(static_cast<double>(duration) / interval);
    const int count = whole >= INT_MAX ? INT_MAX : std::max(1, static_cast<int>(whole));
    scheduler()->schedule(
        [fn = std::move(fn), count, tick = 0](float) mutable {
            ++tick;
            fn(tick == count, static_cast<float>(tick) / count, tick);
        },
        this, interval, static_cast<unsigned>(count - 1), 0, false,
        nextKey(text_format_turn_ticker_key, g_tickerCounter));
}

void SkilledComputerPlayer::tweenFloat(float firstPart, float secondPart, float from, float to, float jitter,
                                       float rate, std::function<void(float)> fn)
{
    if (!fn) return;
    // Drawn once for the whole movement, and it may fall short as well: to 60 with jitter 2 goes
    // by way of 61 for a draw of 0.75 and of 59 for 0.25.
    const float over = to + jitter * (2 * unitRandom() - 1);
    // With a firstPart of 0.016 s or less this ticker does nothing, and the movement starts at
    // over when the second part begins.
    runTicker(firstPart - kEarlyEnd, rate, [fn, from, over](bool, float p, int) { fn(from + p * (over - from)); });
    callAfter(firstPart, [this, fn, over, to, secondPart, rate] {
        if (secondPart - kEarlyEnd > 0)
            runTicker(secondPart - kEarlyEnd, rate, [fn, over, to](bool, float p, int) { fn(over + p * (to - over)); });
        else
            fn(to);
    });
}

void SkilledComputerPlayer::tweenPoint(float firstPart, float secondPart, const Vec2& from, const Vec2& to,
                                       float jitter, float rate, std::function<void(const Vec2&)> fn)
{
    if (!fn) return;
    const float a = 2 * kPi * unitRandom();
    // Unlike in tweenFloat, the miss has the full length jitter; only its direction is random.
    const Vec2 over = to + Vec2(std::cos(a), std::sin(a)) * jitter;
    runTicker(firstPart - kEarlyEnd, rate, [fn, from, over](bool, float p, int) { fn(from + (over - from) * p); });
    callAfter(firstPart, [this, fn, over, to, secondPart, rate] {
        if (secondPart - kEarlyEnd > 0)
            runTicker(secondPart - kEarlyEnd, rate, [fn, over, to](bool, float p, int) { fn(over + (to - over) * p); });
        else
            fn(to);
    });
}

float SkilledComputerPlayer::angleFromCueBall(const Vec2& point) const
{
    // Measured from where the cue ball stands at the moment of the call. The aim steps therefore
    // call this when they run, after a ball in hand has been moved to its spot.
    const Vec2 d = point - controls->getTable()->cueBall->getPosition();
    return std::atan2(d.y, d.x);
}

void SkilledComputerPlayer::turnAim(float angle, float firstPart, float secondPart, float rate)
{
    const float from = controls->getAimAngle();
    // From 3 to -3 rad the difference of -6 becomes 0.283, so the tween runs on to 3.283 instead
    // of back through 0. setAimAngle must therefore accept values beyond pi.
    tweenFloat(firstPart, secondPart, from, from + shortTurn(angle - from), kAimJitter, rate,
               [this](float a) { controls->setAimAngle(a); });
}

void SkilledComputerPlayer::moveCueBall(const Vec2& p)
{
    Table* table = controls->getTable();
    // Clamped at every step of the glide, since the overshoot could leave the permitted area even
    // when the final spot lies inside it.
    table->cueBall->setBallPosition(table->clampCueBallPlacement(p));
}

float SkilledComputerPlayer::simulate(const ShotCandidate& shot, std::function<void()> onDone, float skipTo)
{
    Table* table = controls ? controls->getTable() : nullptr;
    if (!table || !table->cueBall) return 0;
    const bool atBreak = GameUtils::g_shotRecord.breakShot, inHand = GameUtils::g_shotRecord.ballInHand;
    // A step at t: animated later, or applied now when the timeline starts past it.
    auto at = [this, skipTo](float t, std::function<void()> animate, const std::function<void()>& now) {
        // The steps below come with rising t, each t including the movement before it and a pause,
        // so steps already past are applied in their order. startTurn passes skipTo 0, and as t
        // starts at 0.1 or more, everything is then queued.
        if (t > skipTo)
            callAfter(t - skipTo, std::move(animate));
        else
            now();
    };

    float t = atBreak ? randomDelay(1, 5, 0.7f) : randomDelay(0.4f, 2, 0.2f);
    const float rare = unitRandom();
    // One draw decides both long pauses: below 0.0005 the longest, from there to 0.002 the middle
    // one, together 0.2 % of turns. The narrower range is tested first because the wider one
    // contains it.
    if (rare < 0.0005f)
        t = randomDelay(18, 28, 3);
    else if (rare < 0.002f)
        t = randomDelay(9, 18, 3);

    if (inHand) {
        // share splits the glide between overshooting and settling: g 1.5 and share 0.6 give 0.9 s
        // and 0.6 s. The steps copy these values, because they run after simulate has returned.
        const float g = randomDelay(0.7f, 2.5f, 0.2f), share = unitRandom(), rate = 2 + 2 * unitRandom();
        const Vec2 spot = shot.cuePosition;
        at(
            t,
            [this, g, share, rate, spot] {
                tweenPoint(share * g, (1 - share) * g, controls->getTable()->cueBall->getPosition(), spot, kPlaceJitter,
                           rate, [this](const Vec2& p) { moveCueBall(p); });
            },
            [this, spot] { moveCueBall(spot); });
        t += g + 0.3f + 0.3f * unitRandom();
    }

    const std::vector<ShotCandidate>& candidates = directShots;
    // The draw is taken only when the first two conditions hold, so the number of draws in a turn
    // depends on the candidates.
    if (candidates.size() > 2 && shot.score < 95 && unitRandom() > 0.5f) {
        const float l = randomDelay(0.7f, 2.5f, 0.5f);
        // Five candidates and a draw of 0.7 give index 3. The min keeps the index inside the list
        // should the product round up to its size. The planned shot itself may come up.
        const size_t pick = std::min(candidates.size() - 1, static_cast<size_t>(unitRandom() * candidates.size()));
        const Vec2 other = candidates[pick].aimPoint * kPixels;
        const float share = unitRandom(), rate = 2 + 2 * unitRandom();
        at(
            t, [this, other, l, share, rate] { turnAim(angleFromCueBall(other), share * l, (1 - share) * l, rate); },
            [this] { controls->aimAtNearestBall(); });
        t += l + 0.5f + 0.7f * unitRandom();
    }

    // A shot rated past 95 would shorten the pause: it never goes below the floor.
    const float m = std::max(kMinDelay, randomDelay(1.5f, 4.5f, 1.5f) + (95 - shot.score) / 80 * unitRandom());
    // Aim points are in metres, while angleFromCueBall compares them with the cue ball's position
    // in pixels.
    const Vec2 aim = shot.aimPoint * kPixels;
    {
        const float share = unitRandom(), rate = 2 + 2 * unitRandom();
        at(
            t, [this, aim, m, share, rate] { turnAim(angleFromCueBall(aim), share * m, (1 - share) * m, rate); },
            [this, aim] { controls->setAimAngle(angleFromCueBall(aim)); });
        // A worse shot is aimed for longer: at score 55 up to (95 - 55) / 80 = 0.5 s has gone into
        // m. A further 0.5 to 2 s pass before the next step.
        t += m + 0.5f + 1.5f * unitRandom();
    }

    // A shot without spin takes no time here, and the timeline leaves the controls' offset as it
    // stands.
    if (shot.spin != Vec2::ZERO) {
        const float s = randomDelay(0.6f, 1.5f, 0.3f), share = unitRandom(), rate = 2 + 3 * unitRandom();
        const Vec2 spin = shot.spin;
        at(
            t,
            [this, s, share, rate, spin] {
                tweenPoint(share * s, (1 - share) * s, controls->getSpin(), spin, kSpinJitter, rate,
                           [this](const Vec2& v) { controls->setSpin(v); });
            },
            [this, spin] { controls->setSpin(spin); });
        t += s + 0.5f + 0.5f * unitRandom();
    }

    // The break is asked first, so a break at full power still draws its time; any other shot
    // above 95 rises in a flat 0.4 s.
    const float p = atBreak ? randomDelay(0.8f, 1.8f, 0.5f) : shot.power > 95 ? 0.4f : randomDelay(0.7f, 1.2f, 0.2f);
    {
        const float share = unitRandom(), rate = 4 + 3 * unitRandom(), power = shot.power;
        at(
            t,
            [this, p, share, rate, power] {
                // At power 100 the overshoot may ask for up to 102, so setForce has to limit it,
                // as TableControls does.
                tweenFloat(share * p, (1 - share) * p, 0, power, kPowerJitter, rate,
                           [this](float f) { controls->setForce(f); });
            },
            [this, power] { controls->setForce(power); });
        t += p + 0.3f + 0.3f * unitRandom();
    }

    // The shot is copied whole, so the strike plays what was planned even if turnShot has changed
    // by then.
    auto strike = [this, shot] {
        playShot(shot);
        endTurn();
    };
    at(t, strike, strike);
    if (onDone) at(t + 1, onDone, onDone);
    // Counted from the timeline's start, not from now: a result of 9 with skipTo 3 means the
    // strike is 6 s away.
    return t;
}

bool SkilledComputerPlayer::nearestBallTo(const Vec2& spot, Vec2& at, float& distance) const
{
    // With no ball found, distance stays 10000 and at is untouched, so callers look at the result
    // first. Of two equally near balls the first in the list wins.
    distance = 10000;
    bool found = false;
    for (int i = 0; i < static_cast<int>(plan.balls.size()); ++i) {
        if (i == plan.cueBall || !plan.balls[i].onTable) continue;
        const Vec2 p = positionOf(i) * kPixels;
        if (p.distance(spot) < distance) {
            distance = p.distance(spot);
            at = p;
            found = true;
        }
    }
    return found;
}

ShotCandidate SkilledComputerPlayer::planSafetyShot()
{
    ShotCandidate shot;
    const PlanBall* cue = plan.cue();
    if (!cue) return shot;
    Table* table = controls ? controls->getTable() : nullptr;
    const float r = plan.spec.ballRadius;
    const Vec2 cuePixels = cue->position * kPixels;
    Vec2 spot = cuePixels;
    if (unitRandom() < kSafetyNearShare) {
        const float dx = 2 * unitRandom() - 1, dy = 2 * unitRandom() - 1;
        // Up to four radii along each axis. The spot is clamped before the blocked test, since
        // clamping could push it onto a ball; a blocked spot leaves the cue ball where it is.
        Vec2 near = cuePixels + Vec2(dx, dy) * (kSafetyNearReach * r);
        if (table) near = table->clampCueBallPlacement(near);
        if (!isSpotBlocked(near / kPixels, plan, plan.cueBall)) spot = near;
    } else if (const Vec2 found = findCueBallPlacement(plan); found != Vec2()) {
        spot = found;
    }
    shot.kind = kShotContact;
    shot.cuePosition = spot;
    shot.power = unitRandom() < 0.5f ? 100 : 100 - 10 * unitRandom();

    // At the target nearest the spot, else the table's centre.
    Vec2 goal(plan.spec.tableWidth / 2, plan.spec.tableHeight / 2);
    float best = 10000;
    for (int t : plan.targets) {
        if (!isPlayable(t)) continue;
        const float d = (positionOf(t) * kPixels).distance(spot);
        if (d < best) {
            best = d;
            goal = positionOf(t) * kPixels;
        }
    }
    const Vec2 from = spot / kPixels, dir = (goal / kPixels - from).getNormalized();
    shot.aimPoint = goal / kPixels;
    float travel = 0;
    // Another ball may stand in front of the chosen target. The shot then names the ball really
    // met first, and its aim point moves to travel along the line. If none is met, the goal stays
    // the aim point.
    if (const int first = firstBallMet(from, dir, r / kPixels, plan.cueBall, travel); first >= 0) {
        shot.objectBall = shot.secondBall = plan.balls[first].ball;
        shot.aimPoint = from + dir * travel;
        shot.travelDistance = travel;
    }
    return shot;
}

ShotCandidate SkilledComputerPlayer::planNearBallPlacement()
{
    const PlanBall* cue = plan.cue();
    if (!cue) return chooseShot();
    const Vec2 home = cue->position * kPixels;
    Vec2 spot = findCueBallPlacement(plan);
    if (spot == Vec2()) spot = home;
    Vec2 ball;
    float distance = 0;
    // The free space between the two balls: centres 100 apart with radius 12 leave 76. At 0 or
    // less the spot is kept as found.
    const float gap = nearestBallTo(spot, ball, distance) ? distance - 2 * plan.spec.ballRadius : 0;
    if (gap > 0) {
        const float share = unitRandom(), turn = (2 * unitRandom() - 1) * kPi;
        // With distance 100, gap 76 and share 0.5 the new spot lies 62 from the ball. As share
        // stays below 1, the rotation and scaling never bring the two into contact, but clamping
        // or another ball may, hence the test below.
        Vec2 moved = ball + ShotGeometry::rotate(spot - ball, turn) * ((distance - share * gap) / distance);
        if (Table* table = controls ? controls->getTable() : nullptr) moved = table->clampCueBallPlacement(moved);
        if (!isSpotBlocked(moved / kPixels, plan, plan.cueBall)) spot = moved;
    }
    // chooseShot plans from the cue ball's place in the plan, so the plan is moved for the call
    // and put back afterwards. The table itself is not touched.
    plan.moveBall(plan.cueBall, spot);
    const ShotCandidate shot = chooseShot();
    plan.moveBall(plan.cueBall, home);  // the script glides it there
    return shot;
}

void SkilledComputerPlayer::trimCushionAim(ShotCandidate& shot) const
{
    if (shot.kind != kShotCushionFirst || GameUtils::g_shotRecord.breakShot) return;
    const Vec2 cue = shot.cuePosition / kPixels;
    const Vec2 d = (shot.aimPoint - cue).getNormalized();
    if (d == Vec2::ZERO) return;
    // The first of the four cushion lines the aim line meets, and its direction.
    const engine::Rect& b = mirrorBounds;
    float nearest = INFINITY;
    Vec2 edge;
    auto meet = [&](float along, float to, const Vec2& direction) {
        // A line parallel to the cushion never meets it. As d has length 1, t is the distance to
        // the crossing, and t > 0 keeps only cushions ahead of the cue ball.
        if (along == 0) return;
        const float t = to / along;
        if (t > 0 && t < nearest) {
            nearest = t;
            edge = direction;
        }
    };
    meet(d.x, b.getMinX() - cue.x, Vec2(0, 1));
    meet(d.x, b.getMaxX() - cue.x, Vec2(0, 1));
    meet(d.y, b.getMinY() - cue.y, Vec2(1, 0));
    meet(d.y, b.getMaxY() - cue.y, Vec2(1, 0));
    if (!std::isfinite(nearest)) return;
    // A line square to the cushion gives angle pi / 2 and no turn, one at 45 degrees 0.015 rad,
    // one along the cushion the full 0.03. The clamp keeps acos from returning NaN when rounding
    // takes the product past 1.
    const float along = d.dot(edge);
    const float angle = std::acos(std::clamp(along, -1.0f, 1.0f));
    const float turn = (along >= 0 ? 1 : -1) * std::fabs(2 * angle / kPi - 1) * kTrimMax;
    // Rotated about the cue ball, so the aim point keeps its distance from it.
    shot.aimPoint = cue + ShotGeometry::rotate(shot.aimPoint - cue, turn);
}

void SkilledComputerPlayer::startTurn()
{
    Table* table = controls ? controls->getTable() : nullptr;
    if (!table || !table->cueBall) return;
    if (table->cueBall->cueStick) table->cueBall->cueStick->setCueById(GameUtils::g_selectedCueIndex);
    controls->aimAtNearestBall();
    controls->setTouchEnabled(false);

    plan = PlanTable::fromTable(*table, targets);
    clearCandidates();  // a glance looks only at this turn's candidates
    const ShotRecord& record = GameUtils::g_shotRecord;
    ShotCandidate shot = !record.ballInHand ? chooseShot()
                         : record.breakShot ? planSafetyShot()
                                            : planNearBallPlacement();
    trimCushionAim(shot);
    addAimError(shot);
    turnShot = shot;
    // Runs after the trim and the aim error, since simulate copies the shot's values into its
    // steps and later changes to turnShot do not reach them.
    simulate(turnShot, nullptr, 0);
    Player::startTurn();
}
