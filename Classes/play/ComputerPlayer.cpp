// The planner's table model, its choice of shot, power and spin, and its
// fallbacks. The shot families are in ComputerPlayerPots.cpp and
// ComputerPlayerLines.cpp, the cue ball in hand in ComputerPlayerPlacement.cpp.
#include "play/ComputerPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/GameUtils.h"
#include "play/PlayerControls.h"
#include "table/BallBody.h"
#include "table/Physics.h"

using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kPixels = Physics::kPixelsPerMetre;

}  // namespace

// Turns the table's pixel sizes into metres once, so that the planning works in one unit; pixels
// return only for the controls and for the power and spin formulas.
ComputerPlayer::ComputerPlayer(const PlanTable& table, GameScene* g)
    : Player(g), plan(table)
{
    const TableSpec& s = plan.spec;
    const float w = s.tableWidth / kPixels, h = s.tableHeight / kPixels, radius = s.ballRadius / kPixels;
    ballRadius = radius * kSweepScale;
    // One pixel less than the ball radius, so a centre may lie up to a pixel nearer the cushion
    // than mirrorBounds allows.
    const float inset = (s.ballRadius - 1) / kPixels;
    centreArea = Rect(inset, inset, w - 2 * inset, h - 2 * inset);
    mirrorBounds = Rect(radius, radius, w - 2 * radius, h - 2 * radius);
    PocketMouth mouths[6];
    ShotGeometry::pocketMouths(mouths, s);
    for (int i = 0; i < 6; ++i) pocketMouths[i] = {mouths[i].from / kPixels, mouths[i].to / kPixels};
    pocketAimPointsOf(s, pocketAimPoints);
    // Targets without a sprite are left out, so positions in this list need not match those in
    // plan.targets.
    for (int t : plan.targets)
        if (plan.balls[t].sprite) targets.push_back(plan.balls[t].sprite);
}

ComputerPlayer::~ComputerPlayer() = default;

float ComputerPlayer::unitRandom() { return static_cast<float>(std::rand()) * 4.656612873077393e-10f; }

// The order runs round the table from the corner at the origin, with the middle pockets at 1 and
// 4.
void ComputerPlayer::pocketAimPointsOf(const TableSpec& s, Vec2 out[6])
{
    const float r = s.ballRadius, w = s.tableWidth, h = s.tableHeight;
    const Vec2 pixels[6] = {Vec2(r, r),         Vec2(w / 2, 0), Vec2(w - r, r),
                            Vec2(w - r, h - r), Vec2(w / 2, h), Vec2(r, h - r)};
    for (int i = 0; i < 6; ++i) out[i] = pixels[i] / kPixels;
}

void ComputerPlayer::clear()
{
    Player::clear();
    clearCandidates();
}

void ComputerPlayer::clearCandidates()
{
    directShots.clear();
    chainShots.clear();
    contactShots.clear();
    cushionShots.clear();
}

// A negative index is refused, so a "no ball" result of -1 can be passed in; an index past the end
// is not checked.
bool ComputerPlayer::isPlayable(int i) const
{
    return i >= 0 && i != plan.cueBall && plan.balls[i].onTable && plan.balls[i].ball->ballNumber != 0;
}

bool ComputerPlayer::cueBallOnTable() const
{
    const PlanBall* c = plan.cue();
    return c && c->onTable;
}

Vec2 ComputerPlayer::cueBallPixels() const
{
    const PlanBall* c = plan.cue();
    return c ? c->position * kPixels : Vec2();
}

// The first candidate is taken whatever its cut, and later ones must be strictly lower: of -0.9,
// -0.95 and -0.95 the second wins. The reference points into the list, or to the static empty
// candidate, so copy it before the list is refilled.
const ShotCandidate& ComputerPlayer::bestOf(const std::vector<ShotCandidate>& list)
{
    static const ShotCandidate none;
    const ShotCandidate* best = &none;
    for (const ShotCandidate& c : list)
        if (best == &none || c.cutCosine < best->cutCosine) best = &c;
    return *best;
}

ShotCandidate ComputerPlayer::chooseShot()
{
    clearCandidates();
    if (!cueBallOnTable()) return ShotCandidate();
    const ShotCandidate direct = findDirectShots();
    // Both limits must be passed: 10 m at a cut of -0.3 is put off, while 10 m at -0.5 is played
    // at once.
    const bool farAndThin = direct.travelDistance > kFarTravel && direct.cutCosine > kThinCut;
    if (!directShots.empty() && !farAndThin) return direct;

    // Success is read from the family's list, not from the candidate. Both chain families share
    // chainShots, which each refills, so the second test sees only three-ball chains.
    if (ShotCandidate c = combination(); !chainShots.empty()) return c;
    if (ShotCandidate c = findThreeBallShots(); !chainShots.empty()) return c;
    if (ShotCandidate c = touch(); !contactShots.empty()) return c;
    if (ShotCandidate c = findCushionShots(); !cushionShots.empty()) return c;
    // The far, thin pot put off above is still better than no planned shot.
    if (!directShots.empty()) return direct;

    ShotCandidate shot;
    shot.travelDistance = ShotCandidate::kFallbackDistance;
    // Aims at the centre of the first playable target without looking for balls in the way.
    for (int t : plan.targets) {
        if (!isPlayable(t)) continue;
        shot.aimPoint = positionOf(t);
        return shot;
    }
    // Nothing to aim at: 31.25 m off in a direction of random 0 or 1 steps.
    const float dx = static_cast<float>(std::rand() & 1), dy = static_cast<float>(std::rand() & 1);
    shot.aimPoint = plan.cue()->position + Vec2(dx, dy).getNormalized() * (1000 / kPixels);
    return shot;
}

void ComputerPlayer::choosePowerAndSpin(ShotCandidate& shot)
{
    const float c = shot.cutCosine, d = shot.travelDistance;
    // Full power holds for cuts below -0.99 or above -0.3. Between them it grows with the distance
    // in pixels: 600 pixels at a cut of -0.8 give 600 / 30 + 30 = 50, and 100 pixels at -0.5 give
    // 20 + 50 = 70.
    float power = 100;
    if (c >= -0.99f && c < -0.7f)
        power = kPixels * d / 30 + 30;
    else if (c >= -0.7f && c <= -0.3f)
        power = kPixels * d / 5 + (c + 1) * 100;
    // The lower limit also keeps the division by power below away from zero.
    shot.power = std::clamp(power, 5.0f, 100.0f);

    const float u = unitRandom();
    const float reach = cueBallPixels().distance(shot.aimPoint * kPixels);
    // Side spin stays within a twentieth either way; draw grows for soft strokes and long aims.
    // Power 50 over 500 pixels gives -0.3 - 0.1 = -0.4.
    shot.spin = Vec2((2 * u - 1) / 20, -15 / shot.power - reach / 5000);
    if (shot.kind == kShotCushionFirst) shot.spin = Vec2(0, 0.42f);
    if (shot.spin.length() > 1) shot.spin = shot.spin.getNormalized();
}

void ComputerPlayer::addAimError(ShotCandidate& shot)
{
    float maxDegrees = 0;
    if (GameUtils::g_skillLevel == 0) maxDegrees = 0.3f;
    if (GameUtils::g_skillLevel == 1) maxDegrees = 0.15f;
    // Drawn before the early return, so every skill level uses up the same number of random values
    // here and a seeded run stays in step.
    const float u = unitRandom();
    if (maxDegrees == 0 || !plan.cue()) return;
    const Vec2 cue = plan.cue()->position;
    // At level 0, u = 0.75 turns the aim by 0.3 * 0.5 = 0.15 degrees.
    const double turn = engine::degreesToRadians(maxDegrees * (2 * u - 1));
    shot.aimPoint = cue + ShotGeometry::rotate(shot.aimPoint - cue, turn);
}

void ComputerPlayer::sampleRange(double lo, double hi, double* out, int n)
{
    // A single sample is lo, which avoids dividing by zero. Five samples over -1..1 come out as 0,
    // -0.5, 0.5, -1, 1; the stable sort keeps the lower value first among equals.
    for (int i = 0; i < n; ++i) out[i] = n > 1 ? lo + (hi - lo) * i / (n - 1) : lo;
    std::stable_sort(out, out + n, [](double a, double b) { return std::fabs(a) < std::fabs(b); });
}

// Takes the first pocket in order whose mouth the ball fits through on a line to its middle. Balls
// in the way are not looked at.
ShotCandidate ComputerPlayer::aimAtOpenPocket()
{
    if (!plan.cue()) return makeRandomShot();
    const Vec2 cue = plan.cue()->position;
    for (int p = 0; p < 6; ++p) {
        const PocketMouth& m = pocketMouths[p];
        const Vec2 middle = (m.from + m.to) * 0.5f;
        if (!ShotGeometry::passesThroughGap(cue, ballRadius, (middle - cue).getNormalized(), m.from, m.to)) continue;
        ShotCandidate shot;
        shot.aimPoint = middle;
        // A cut of -1 makes choosePowerAndSpin give full power.
        shot.cutCosine = -1;
        shot.travelDistance = middle.distance(cue);
        shot.pocketIndex = p;
        return shot;
    }
    return makeRandomShot();
}

ShotCandidate ComputerPlayer::makeRandomShot()
{
    const float u1 = unitRandom(), u2 = unitRandom();
    ShotCandidate shot;
    shot.aimPoint = Vec2(plan.spec.tableWidth * u1, plan.spec.tableHeight * u2) / kPixels;
    shot.cutCosine = -1;
    shot.travelDistance = ShotCandidate::kFallbackDistance;
    return shot;
}

void ComputerPlayer::startTurn()
{
    Player::startTurn();
    if (!controls) return;
    // In hand, the cue ball goes to its spot first, so the shot is planned from there.
    if (GameUtils::g_shotRecord.ballInHand) placeCueBall();
    ShotCandidate shot = chooseShot();
    addAimError(shot);
    // Follows the aim error because the draw is worked out from the final aim point.
    choosePowerAndSpin(shot);
    // The tweens end later: a planner deleted meanwhile must not be reached.
    if (!alive) alive = std::make_shared<int>(0);
    // The token dies with the planner, so a callback that finds it expired returns before touching
    // any member. Both callbacks test it, as the planner may be deleted during either tween.
    std::weak_ptr<int> live = alive;
    // The shot is captured by value because the local one is gone when the tween ends. Spin,
    // force, strike and end of turn then follow in that order.
    controls->tweenAimAt(shot.aimPoint * kPixels, [this, live, shot] {
        if (live.expired()) return;
        controls->setSpin(shot.spin);
        controls->tweenForce(shot.power, [this, live] {
            if (live.expired()) return;
            controls->shoot();
            endTurn();
        });
    });
}
