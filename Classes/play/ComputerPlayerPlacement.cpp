// The cue ball in hand: a spot behind a target ball that has a clear line to
// a pocket, so that a straight pot follows, and the spot test shared with
// every other placement of a ball.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "play/ComputerPlayer.h"
#include "table/Physics.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kPixels = Physics::kPixelsPerMetre;
constexpr float kBreakSpread = 220;        // pixels up or down from the cue ball at the break
constexpr float kMiddleRailCosine = 0.766f;  // about 40 degrees from the rail
constexpr float kLipDistance = 1.3f;       // ball radii: a ball this near lies at the pocket's lip
constexpr float kFirstStep = 2.1f;         // ball radii from the start of the walk
constexpr int kSteps = 19;

struct PocketLine {
    int ball;
    int pocket;
    float distance;
};

}  // namespace

bool ComputerPlayer::isSpotBlocked(const Vec2& spot, const PlanTable& table, int ignored)
{
    const float r = table.spec.ballRadius;
    if (ShotGeometry::isSpotNearEdge(spot, Size(table.spec.tableWidth, table.spec.tableHeight), r)) return true;
    for (int i = 0; i < static_cast<int>(table.balls.size()); ++i) {
        const PlanBall& b = table.balls[i];
        if (i != ignored && b.onTable && ShotGeometry::isSpotOnBall(spot, b.position, r)) return true;
    }
    return false;
}

Vec2 ComputerPlayer::findCueBallPlacement(const PlanTable& table)
{
    const PlanBall* cue = table.cue();
    if (!cue) return Vec2();
    if (GameUtils::g_shotRecord.breakShot) {
        const float u = unitRandom();
        return Vec2(cue->position.x * kPixels, cue->position.y * kPixels + (2 * u - 1) * kBreakSpread);
    }

    const TableSpec& spec = table.spec;
    const float r = spec.ballRadius / kPixels * kSweepScale;
    Vec2 aims[6];
    pocketAimPointsOf(spec, aims);
    // Every target's clear lines to a pocket, nearest first (equal ones as found).
    std::vector<PocketLine> lines;
    for (int t : table.targets) {
        if (t == table.cueBall || !table.balls[t].onTable) continue;
        const Vec2 b = table.balls[t].position;
        for (int i = 0; i < 6; ++i) {
            const Vec2 p = aims[i];
            if (i == 1 || i == 4) {
                const float c = (b.x - p.x) / b.distance(p);
                if (c > kMiddleRailCosine || c < -kMiddleRailCosine) continue;
            }
            bool blocked = false;
            for (int x = 0; x < static_cast<int>(table.balls.size()) && !blocked; ++x) {
                const PlanBall& other = table.balls[x];
                if (x == t || x == table.cueBall || !other.onTable) continue;
                blocked = (other.position - b).dot(p - b) > 0 && ShotGeometry::distanceToLine(other.position, b, p) < 2 * r;
            }
            if (blocked) continue;
            const PocketLine line{t, i, b.distance(p)};
            lines.insert(std::upper_bound(lines.begin(), lines.end(), line,
                                          [](const PocketLine& a, const PocketLine& e) { return a.distance < e.distance; }),
                         line);
        }
    }

    // Walk away from the pocket behind the ball (from the pocket itself when
    // the ball sits at its lip) and take the middle of the free run.
    const Vec2 centre(spec.tableWidth / 2 / kPixels, spec.tableHeight / 2 / kPixels);
    for (const PocketLine& line : lines) {
        const Vec2 b = table.balls[line.ball].position, p = aims[line.pocket];
        const bool atLip = line.distance < kLipDistance * r;
        const Vec2 start = atLip ? p : b;
        const Vec2 away = (atLip ? centre - p : b - p).getNormalized();
        int free = 0;
        while (free < kSteps && !isSpotBlocked(start + away * ((kFirstStep + free) * r), table, table.cueBall)) ++free;
        if (free == 0) continue;
        const float firstBlocked = kFirstStep + free;
        return (start + away * ((firstBlocked + 1.1f) / 2 * r)) * kPixels;
    }

    // No line: any free spot.
    const float m = (spec.ballRadius + ShotGeometry::kSpotEdgeClearance) / kPixels;
    const float w = spec.tableWidth / kPixels, h = spec.tableHeight / kPixels;
    for (;;) {
        const float u1 = unitRandom(), u2 = unitRandom();
        const Vec2 spot(m + u1 * (w - 2 * m), m + u2 * (h - 2 * m));
        if (!isSpotBlocked(spot, table, table.cueBall)) return spot * kPixels;
    }
}

void ComputerPlayer::placeCueBall(PlanTable& table)
{
    const Vec2 spot = findCueBallPlacement(table);
    if (spot != Vec2()) table.moveBall(table.cueBall, spot);
}

void ComputerPlayer::placeCueBall() { placeCueBall(plan); }
