/*
 * Finds what the cue ball meets first along an aim angle and where both balls go from there. One
 * cast tries the balls, the other the cushions; both work in physics metres and return pixels.
 * computeAim() keeps the nearer hit, places the ghost ball there and splits the guide length
 * between the two paths. A contact with a cushion leaves no target ball.
 */
#include "table/AimPrediction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <box2d/box2d.h>

#include "foundation/GameUtils.h"
#include "table/BallSprite.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/Physics.h"
#include "table/ShotGeometry.h"
#include "table/Table.h"

using engine::kTwoPi;
using engine::Vec2;

namespace {

// The result has length 1, so a distance along it is a true length.
Vec2 direction(float angle) { return Vec2(std::cos(angle), std::sin(angle)); }

Vec2 cuePositionMetres(const BallSprite& cue)
{
    // The body's own position is preferred; a ball without a body falls back to the position its
    // sprite reports.
    if (cue.body) {
        const b2Vec2 p = cue.body->GetPosition();
        return Vec2(p.x, p.y);
    }
    return cue.getPhysicsPosition();
}

}  // namespace

float AimPrediction::castAimAtBalls(BallSprite** ballOut, float angle, const Table& table)
{
    // Cleared first, so the caller reads null after a miss or without a cue ball.
    if (ballOut) *ballOut = nullptr;
    const BallSprite* cue = table.cueBall;
    if (!cue) return INFINITY;
    const Vec2 p = cue->getPhysicsPosition();
    const Vec2 dir = direction(angle);
    // Scaled by kBallCastScale, unlike the cushion cast, which uses the plain radius.
    const float r = static_cast<float>(
        static_cast<double>(GameUtils::g_tableSpec.ballRadius / Physics::kPixelsPerMetre) * kBallCastScale);
    float best = FLT_MAX;
    for (BallSprite* b : table.balls) {
        // Skips balls off the table and the cue ball, which would otherwise meet itself.
        if (!b->onTable || b == cue) continue;
        float t = 0;
        // t is how far the cue ball's centre travels until the two circles touch. The strict
        // comparison keeps the first of two equally near balls.
        if (ShotGeometry::circleContactDistance(t, p, r, b->getPhysicsPosition(), r, dir) && t < best) {
            best = t;
            if (ballOut) *ballOut = b;
        }
    }
    // After a miss best is still FLT_MAX, so the result is huge or infinite; computeAim() filters
    // such values through kNothingMet.
    return best * Physics::kPixelsPerMetre;
}

float AimPrediction::castAimAtCushions(Vec2& directionOut, float angle, const Table& table)
{
    const BallSprite* cue = table.cueBall;
    if (!cue) return INFINITY;
    const Vec2 p = cuePositionMetres(*cue);
    const Vec2 dir = direction(angle);
    const float r = GameUtils::g_tableSpec.ballRadius / Physics::kPixelsPerMetre;
    float best = FLT_MAX;
    for (int i = 0; i < ShotGeometry::kOutlineVertexCount; ++i) {
        b2Vec2 from, to;
        // An edge the table cannot supply is skipped, together with the corner it starts from.
        if (!table.physics.cushionEdge(i, from, to)) continue;
        const Vec2 a(from.x, from.y), b(to.x, to.y);
        float t = 0;
        Vec2 reflected;
        // The edge's first end is the corner it shares with the previous
        // edge, so every corner of the loop is tried once.
        if (ShotGeometry::circleContactBounce(t, p, r, dir, a, &reflected) && t < best) {
            best = t;
            directionOut = reflected;
        }
        // Corner and edge compete on distance alone, and directionOut follows the nearest. It is
        // left unwritten when nothing is hit.
        if (ShotGeometry::segmentContactDistance(t, p, r, dir, a, b, &reflected) && t < best) {
            best = t;
            directionOut = reflected;
        }
    }
    return best * Physics::kPixelsPerMetre;
}

AimGuideLengths AimGuideLengths::of(const CueStick* stick)
{
    if (!stick) return {};
    return {stick->getGuideScale(), stick->getCushionGuideLength()};
}

void AimPrediction::computeAim(AimInfo& info, float angle, const Table& table,
                               const std::vector<BallSprite*>* allowedTargets)
{
    computeAim(info, angle, table, AimGuideLengths::of(table.cueBall ? table.cueBall->cueStick : nullptr),
               allowedTargets);
}

void AimPrediction::computeAim(AimInfo& info, float angle, const Table& table, const AimGuideLengths& lengths,
                               const std::vector<BallSprite*>* allowedTargets)
{
    info = AimInfo{};
    info.aimAngle = angle;
    const Vec2 c = table.cueBall ? table.cueBall->getPosition() : Vec2();
    const Vec2 dir = direction(angle);

    const float db = castAimAtBalls(&info.targetBall, angle, table);
    // The bounce direction is provisional: the ball branch below replaces it when a ball is
    // nearer.
    const float dc = castAimAtCushions(info.cueDirection, angle, table);
    float d = db > dc ? dc : db;
    // Replaces a huge or infinite distance before it is used, so the ghost position stays finite.
    if (d >= kNothingMet) d = kNothingMetDistance;
    info.ghostPosition = c + dir * d;
    info.distance = d;

    // An exact tie goes to the cushion, and so does the case where neither cast hits.
    if (db < dc && info.targetBall) {
        const float m = lengths.guideScale;
        // Points from the ghost's centre to the object ball's centre, the line along which the
        // object ball is pushed away.
        const Vec2 n = (info.targetBall->getPosition() - info.ghostPosition).getNormalized();
        // The cosine of the angle between aim and push. With m = 100 and 60 degrees, k is 0.5: the
        // object ball's guide is 50 long and the cue ball's, the part at right angles, about 86.6.
        // Head on, k is 1 and the cue ball's guide shrinks to 0.
        const float k = dir.dot(n);
        info.objectDirection = n;
        info.objectGuideLength = m * k;
        const Vec2 w = dir * m - n * (m * k);
        info.cueDirection = w.getNormalized();
        info.cueGuideLength = w.length();
    } else {
        // The ball cast may have found a ball behind the cushion; dropping it keeps it from being
        // judged as a target below.
        info.targetBall = nullptr;
        info.cueGuideLength = lengths.cushionGuideLength;
        info.objectDirection = Vec2();
        info.objectGuideLength = 0;
    }
    info.wrongTarget = isWrongTarget(info.targetBall, allowedTargets);
}

bool AimPrediction::isWrongTarget(const BallSprite* ball, const std::vector<BallSprite*>* allowedTargets)
{
    // A null list allows every ball, whereas an empty list makes any ball hit a wrong target.
    if (!ball || !allowedTargets) return false;
    return std::find(allowedTargets->begin(), allowedTargets->end(), ball) == allowedTargets->end();
}

float AimPrediction::wrapAngle(float a)
{
    // An infinite angle would never leave the loops below, and NaN would pass through them
    // unchanged.
    if (!std::isfinite(a)) return 0;
    // Large angles are cut down in one step. Subtracting turn by turn would take long, and for a
    // big enough float would not change the value at all.
    if (std::fabs(a) > 1e4f) a = std::fmod(a, kTwoPi);
    while (a >= kTwoPi) a -= kTwoPi;
    while (a <= -kTwoPi) a += kTwoPi;
    // The sign is kept, so the result lies between minus and plus one full turn: 7 gives about
    // 0.717, -7 about -0.717.
    return a;
}
