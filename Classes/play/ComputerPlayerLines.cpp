// Shots that need no straight pot: plain contacts on a clear line, and
// cushion-first shots found on mirror images of the table.
#include <algorithm>
#include <cmath>

#include "play/ComputerPlayer.h"
#include "table/BallBody.h"

using engine::Vec2;

namespace {

// A turned line passes a ball in the way this much wider than a touch.
constexpr double kPassClearance = 1.03;

}  // namespace

int ComputerPlayer::firstBallMet(const Vec2& p, const Vec2& dir, float r, int skip, float& t) const
{
    int first = -1;
    t = 10000;
    for (int i = 0; i < static_cast<int>(plan.balls.size()); ++i) {
        if (i == skip || !plan.balls[i].onTable) continue;
        float d = 0;
        if (ShotGeometry::circleContactDistance(d, p, r, positionOf(i), r, dir) && d < t) {
            t = d;
            first = i;
        }
    }
    return first;
}

// A line from the cue ball on which `target` is the first ball met: straight
// at its centre, or turned past the balls in the way, one after another.
bool ComputerPlayer::findContactLine(int target, ShotCandidate& out) const
{
    const Vec2 cue = plan.cue()->position, goal = positionOf(target);
    const float reach = cue.distance(goal);
    Vec2 aim = goal;
    for (int turn = 0; turn < kContactTurns; ++turn) {
        const Vec2 dir = (aim - cue).getNormalized();
        float t = 0;
        const int hit = firstBallMet(cue, dir, ballRadius, plan.cueBall, t);
        if (hit < 0) return false;
        if (hit == target) {
            out.kind = kShotContact;
            out.aimPoint = turn == 0 ? goal : cue + dir * t;
            out.cutCosine = turn == 0 ? -1.0f : 0.0f;
            out.travelDistance = t;
            out.objectBall = out.secondBall = plan.balls[target].ball;
            return true;
        }
        // Past the ball in the way, on the target's side of it.
        const Vec2 toBlocker = positionOf(hit) - cue;
        const double pass = std::asin(std::min(1.0, kPassClearance * 2 * ballRadius / toBlocker.length()));
        const double side = toBlocker.cross(goal - cue) >= 0 ? 1 : -1;
        aim = cue + ShotGeometry::rotate(toBlocker.getNormalized(), side * pass) * reach;
    }
    return false;
}

ShotCandidate ComputerPlayer::touch()
{
    contactShots.clear();
    if (!cueBallOnTable()) return ShotCandidate();
    for (int t : plan.targets) {
        ShotCandidate shot;
        if (isPlayable(t) && findContactLine(t, shot)) contactShots.push_back(shot);
    }
    return bestOf(contactShots);
}

void ComputerPlayer::mirrorTable()
{
    mirrorImages.clear();
    // One cushion before two, so the first shot found takes the fewest.
    static constexpr int order[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& ij : order) addMirrorImage(ij[0], ij[1]);
}

void ComputerPlayer::addMirrorImage(int i, int j) { mirrorImages.push_back({i, j}); }

Vec2 ComputerPlayer::mirrorPoint(const Vec2& p, int i, int j) const
{
    const float x0 = mirrorBounds.getMinX(), x1 = mirrorBounds.getMaxX();
    const float y0 = mirrorBounds.getMinY(), y1 = mirrorBounds.getMaxY();
    Vec2 q = p;
    if (i < 0) q.x = 2 * x0 - p.x;
    if (i > 0) q.x = 2 * x1 - p.x;
    if (j < 0) q.y = 2 * y0 - p.y;
    if (j > 0) q.y = 2 * y1 - p.y;
    return q;
}

// A bounce lies on a cushion, a ball radius clear of every pocket's jaws
// along the rail. `along` is the bounce's coordinate along its rail, `alongY`
// whether that rail runs up the table. Mouths that belong to other rails
// project onto this one's ends, which corner mouths already cover.
bool ComputerPlayer::isOnCushion(float along, bool alongY) const
{
    for (const PocketMouth& m : pocketMouths) {
        const float a = alongY ? m.from.y : m.from.x, b = alongY ? m.to.y : m.to.x;
        if (along > std::min(a, b) - ballRadius && along < std::max(a, b) + ballRadius) return false;
    }
    return true;
}

// The real path of the cue ball aimed at `aim` in image m: its start, the
// bounces, and the end (aim folded back onto the table). False when a bounce
// misses the cushions or a ball lies across the way (`target` only counts
// before the last bounce).
bool ComputerPlayer::cushionPath(const MirrorImage& m, const Vec2& aim, int target, Vec2 path[4], int& points) const
{
    const Vec2 start = plan.cue()->position, d = aim - start;
    struct Crossing {
        float s;
        bool vertical;  // across a left or right edge
        float line;
    };
    Crossing crossings[2];
    int n = 0;
    if (m.i != 0) crossings[n++] = {0, true, m.i < 0 ? mirrorBounds.getMinX() : mirrorBounds.getMaxX()};
    if (m.j != 0) crossings[n++] = {0, false, m.j < 0 ? mirrorBounds.getMinY() : mirrorBounds.getMaxY()};
    for (int k = 0; k < n; ++k) {
        Crossing& c = crossings[k];
        const float along = c.vertical ? d.x : d.y;
        if (along == 0) return false;
        c.s = (c.line - (c.vertical ? start.x : start.y)) / along;
        if (!(c.s > 0 && c.s < 1)) return false;
    }
    if (n == 2 && crossings[1].s < crossings[0].s) std::swap(crossings[0], crossings[1]);

    // Fold each point back across the edges crossed before it.
    auto fold = [&](Vec2 p, int crossed) {
        for (int k = 0; k < crossed; ++k) {
            const Crossing& c = crossings[k];
            (c.vertical ? p.x : p.y) = 2 * c.line - (c.vertical ? p.x : p.y);
        }
        return p;
    };
    points = 0;
    path[points++] = start;
    for (int k = 0; k < n; ++k) {
        const Vec2 bounce = fold(start + d * crossings[k].s, k);
        if (!isOnCushion(crossings[k].vertical ? bounce.y : bounce.x, crossings[k].vertical)) return false;
        path[points++] = bounce;
    }
    path[points++] = fold(aim, n);

    for (int k = 0; k + 1 < points; ++k) {
        const bool last = k + 2 == points;
        for (int i = 0; i < static_cast<int>(plan.balls.size()); ++i) {
            if (i == plan.cueBall || (last && i == target) || !plan.balls[i].onTable) continue;
            if (ShotGeometry::distanceToSegment(positionOf(i), path[k], path[k + 1]) < 2 * ballRadius) return false;
        }
    }
    return true;
}

ShotCandidate ComputerPlayer::findCushionShots()
{
    cushionShots.clear();
    if (!cueBallOnTable()) return ShotCandidate();
    mirrorTable();
    const float reach = 2 * ballRadius;
    for (const MirrorImage& m : mirrorImages) {
        for (int t : plan.targets) {
            if (!isPlayable(t)) continue;
            const Vec2 o = positionOf(t);
            ShotCandidate shot;
            shot.kind = kShotCushionFirst;
            shot.cutCosine = kCushionCut;
            shot.objectBall = shot.secondBall = plan.balls[t].ball;
            Vec2 path[4];
            int points = 0;
            bool potted = false;
            // Off the cushions onto the ghost ball of a straight run into a pocket.
            for (int p = 0; p < 6 && !potted; ++p) {
                const PocketMouth& mouth = pocketMouths[p];
                const Vec2 middle = (mouth.from + mouth.to) * 0.5f, run = (middle - o).getNormalized();
                if (!ShotGeometry::passesThroughGap(o, ballRadius, run, mouth.from, mouth.to)) continue;
                const Vec2 ghost = o - run * reach;
                if (!centreArea.containsPoint(ghost) || isRunBlocked(t, o, middle)) continue;
                if (!cushionPath(m, mirrorPoint(ghost, m.i, m.j), t, path, points)) continue;
                const Vec2 approach = path[points - 2] - ghost;
                if (!(approach.dot(run) / approach.length() < kThinnestCut)) continue;
                shot.aimPoint = mirrorPoint(ghost, m.i, m.j);
                shot.travelDistance = o.distance(middle);
                shot.pocketIndex = p;
                potted = true;
            }
            // Else a full hit on the ball after the cushions.
            if (!potted) {
                if (!cushionPath(m, mirrorPoint(o, m.i, m.j), t, path, points)) continue;
                float length = 0;
                for (int k = 0; k + 1 < points; ++k) length += path[k].distance(path[k + 1]);
                shot.aimPoint = mirrorPoint(o, m.i, m.j);
                shot.travelDistance = length - reach;
            }
            cushionShots.push_back(shot);
        }
    }
    // A pot before a contact; otherwise the first found.
    for (const ShotCandidate& c : cushionShots)
        if (c.pocketIndex >= 0) return c;
    return cushionShots.empty() ? ShotCandidate() : cushionShots.front();
}

// A ball on the table other than the cue ball lies across ball `object`'s
// straight run from o to `end`.
bool ComputerPlayer::isRunBlocked(int object, const Vec2& o, const Vec2& end) const
{
    for (int i = 0; i < static_cast<int>(plan.balls.size()); ++i) {
        if (i == object || i == plan.cueBall || !plan.balls[i].onTable) continue;
        if (ShotGeometry::distanceToSegment(positionOf(i), o, end) < 2 * ballRadius) return true;
    }
    return false;
}
