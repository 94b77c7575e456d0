// Pots: the pot test of one ball into one pocket (or onto one point), the
// direct pots, combinations and three-ball chains.
#include <cmath>

#include "play/ComputerPlayer.h"
#include "table/BallBody.h"

using engine::Vec2;

namespace {

// Where the line through a and b meets the line through p and q; false when
// they run parallel.
bool meetLines(const Vec2& a, const Vec2& b, const Vec2& p, const Vec2& q, Vec2& out)
{
    const Vec2 u = b - a, v = q - p;
    const float denom = u.cross(v);
    if (denom == 0) return false;
    out = a + u * ((p - a).cross(v) / denom);
    return true;
}

}  // namespace

bool ComputerPlayer::evaluatePotShot(int shooter, int object, const Vec2& jawA, const Vec2& jawB, ShotCandidate& out,
                                     int ignored)
{
    const Vec2 c = positionOf(shooter), o = positionOf(object);
    double lo = 0, hi = 0;
    if (!ShotGeometry::goal(lo, hi, c, ballRadius, o, ballRadius, jawA, jawB)) return false;
    double angles[kTrialAngles];
    sampleRange(lo, hi, angles, kTrialAngles);
    const Vec2 v = (c - o).getNormalized() * (2 * ballRadius);
    for (double a : angles) {
        const Vec2 g = ShotGeometry::rotate(v, a);
        Vec2 mouthPoint;
        if (!meetLines(jawA, jawB, o, o + g, mouthPoint)) continue;
        if (evaluateGhost(shooter, object, g, mouthPoint, out, ignored)) return true;
    }
    return false;
}

bool ComputerPlayer::evaluatePotShot(int shooter, int object, const Vec2& target, ShotCandidate& out, int ignored)
{
    const Vec2 o = positionOf(object);
    if (o == target) return false;
    return evaluateGhost(shooter, object, (o - target).getNormalized() * (2 * ballRadius), target, out, ignored);
}

// The tests every trial shares, for the ghost offset g from the object ball
// and the point where the object's run ends.
bool ComputerPlayer::evaluateGhost(int shooter, int object, const Vec2& g, const Vec2& end, ShotCandidate& out,
                                   int ignored) const
{
    const Vec2 c = positionOf(shooter), o = positionOf(object);
    // A shooter already touching the ball meets it at half the offset.
    const Vec2 ghost = c.distance(o) <= 2 * ballRadius ? o + g * 0.5f : o + g;
    if (!centreArea.containsPoint(ghost)) return false;
    const Vec2 approach = c - ghost;
    const float cut = approach.dot(-g) / (approach.length() * g.length());
    if (!(cut < kThinnestCut)) return false;
    if (isPathBlocked(c, o, ghost, end, shooter, object, ignored)) return false;
    if (shooter == plan.cueBall && cueBallFollows(ghost, o, c)) return false;
    out.aimPoint = ghost;
    out.cutCosine = cut;
    out.travelDistance = o.distance(end);
    return true;
}

// A ball on the table lies across the shooter's way to the ghost point or the
// object's run to `end`. Balls behind the shooter never count.
bool ComputerPlayer::isPathBlocked(const Vec2& c, const Vec2& o, const Vec2& ghost, const Vec2& end, int shooter,
                                   int object, int ignored) const
{
    const float reach = 2 * ballRadius;
    for (int i = 0; i < static_cast<int>(plan.balls.size()); ++i) {
        if (i == object || i == shooter || i == ignored || !plan.balls[i].onTable) continue;
        const Vec2 b = positionOf(i);
        if ((b - c).dot(ghost - c) <= 0) continue;
        const bool onShooterSide = (b - o).dot(o - ghost) <= 0;
        const float d = onShooterSide ? ShotGeometry::distanceToSegment(b, ghost, c)
                                      : ShotGeometry::distanceToSegment(b, o, end);
        if (d < reach) return true;
    }
    return false;
}

// After the contact the cue ball runs off along the tangent line, away from
// where it came from; true when that run takes it between a pocket's jaws.
bool ComputerPlayer::cueBallFollows(const Vec2& ghost, const Vec2& o, const Vec2& c) const
{
    const Vec2 n = ShotGeometry::normalTowards(ghost, o, c);
    for (const PocketMouth& m : pocketMouths)
        if (ShotGeometry::passesThroughGap(ghost, ballRadius, -n, m.from, m.to)) return true;
    return false;
}

ShotCandidate ComputerPlayer::findDirectShots()
{
    directShots.clear();
    if (!cueBallOnTable()) return ShotCandidate();
    for (int t : plan.targets) {
        if (!isPlayable(t)) continue;
        for (int p = 0; p < 6; ++p) {
            ShotCandidate shot;
            shot.kind = kShotDirectPot;
            if (!evaluatePotShot(plan.cueBall, t, pocketMouths[p].from, pocketMouths[p].to, shot)) continue;
            shot.pocketIndex = p;
            shot.objectBall = shot.secondBall = plan.balls[t].ball;
            directShots.push_back(shot);
        }
    }
    return bestOf(directShots);
}

ShotCandidate ComputerPlayer::combination()
{
    chainShots.clear();
    if (!cueBallOnTable()) return ShotCandidate();
    for (int a : plan.targets) {
        if (!isPlayable(a)) continue;
        for (int b : plan.targets) {
            if (b == a || !isPlayable(b)) continue;
            for (int p = 0; p < 6; ++p) {
                ShotCandidate last, first;
                if (!evaluatePotShot(a, b, pocketMouths[p].from, pocketMouths[p].to, last)) continue;
                if (!evaluatePotShot(plan.cueBall, a, last.aimPoint, first, b)) continue;
                ShotCandidate shot;
                shot.kind = kShotChain;
                shot.aimPoint = first.aimPoint;
                shot.cutCosine = -(last.cutCosine * first.cutCosine);
                shot.travelDistance = last.travelDistance + 2 * first.travelDistance;
                shot.pocketIndex = p;
                shot.objectBall = plan.balls[b].ball;
                shot.secondBall = plan.balls[a].ball;
                chainShots.push_back(shot);
            }
        }
    }
    return bestOf(chainShots);
}

ShotCandidate ComputerPlayer::findThreeBallShots()
{
    chainShots.clear();
    if (!cueBallOnTable()) return ShotCandidate();
    // Cue ball -> a -> b -> c -> pocket, found from the pocket backwards.
    for (int b : plan.targets) {
        if (!isPlayable(b)) continue;
        for (int c : plan.targets) {
            if (c == b || !isPlayable(c)) continue;
            for (int p = 0; p < 6; ++p) {
                ShotCandidate linkC;
                if (!evaluatePotShot(b, c, pocketMouths[p].from, pocketMouths[p].to, linkC)) continue;
                for (int a : plan.targets) {
                    if (a == b || a == c || !isPlayable(a)) continue;
                    ShotCandidate linkB, linkA;
                    if (!evaluatePotShot(a, b, linkC.aimPoint, linkB, c)) continue;
                    if (!evaluatePotShot(plan.cueBall, a, linkB.aimPoint, linkA, b)) continue;
                    ShotCandidate shot;
                    shot.kind = kShotChain;
                    shot.aimPoint = linkA.aimPoint;
                    // Three cosines below zero: their product is -1 for a straight chain.
                    shot.cutCosine = linkA.cutCosine * linkB.cutCosine * linkC.cutCosine;
                    shot.travelDistance =
                        1.3f * linkA.travelDistance + 2 * linkB.travelDistance + 0.8f * linkC.travelDistance;
                    shot.pocketIndex = p;
                    shot.objectBall = plan.balls[c].ball;
                    shot.secondBall = plan.balls[a].ball;
                    chainShots.push_back(shot);
                }
            }
        }
    }
    return bestOf(chainShots);
}
