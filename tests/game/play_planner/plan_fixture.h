#pragma once
// Hand-made positions on the standard table for the shot planner: plain
// balls in a shot simulation of their own, so a planned shot can be struck
// along its aim with its power and spin and played to rest.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <vector>

#include <box2d/box2d.h>

#include "TableGeometry.h"
#include "foundation/GameUtils.h"
#include "play/PlanTable.h"
#include "play/ShotCandidate.h"
#include "table/BallBody.h"
#include "table/Physics.h"

struct Placed {
    BallNumber number;
    engine::Vec2 position;  // table pixels
    bool target = true;     // object balls only
};

// What a shot did: the balls pocketed, in order, with their pockets, and
// the first ball the cue ball met.
struct ShotResult {
    std::vector<BallNumber> pocketed;
    std::vector<int> pockets;
    BallNumber firstHit = -1;
    bool dropped(BallNumber n, int pocket) const
    {
        for (size_t i = 0; i < pocketed.size(); ++i)
            if (pocketed[i] == n && pockets[i] == pocket) return true;
        return false;
    }
};

class PlanFixture {
public:
    // Ball 0 is the cue ball; object balls are targets unless marked.
    explicit PlanFixture(std::initializer_list<Placed> placed) : physics(spec)
    {
        GameUtils::g_tableSpec = spec;
        GameUtils::g_shotRecord = ShotRecord{};
        physics.buildTable();
        for (const Placed& p : placed) add(p);
    }

    BallBody& add(const Placed& p)
    {
        BallBody& b = balls.emplace_back(p.number);
        physics.addBall(b, spec.ballRadius / Physics::kPixelsPerMetre);
        b.setBodyPosition(p.position);
        if (p.number == 0) cue = &b;
        else if (p.target) targets.push_back(&b);
        return b;
    }

    BallBody* ball(BallNumber n)
    {
        for (BallBody& b : balls)
            if (b.ballNumber == n) return &b;
        return nullptr;
    }

    PlanTable table()
    {
        std::vector<BallBody*> all;
        for (BallBody& b : balls) all.push_back(&b);
        return PlanTable::fromBalls(all, cue, targets, spec);
    }

    engine::Vec2 pixels(BallNumber n)
    {
        const b2Vec2 p = ball(n)->body->GetPosition();
        return engine::Vec2(p.x, p.y) * Physics::kPixelsPerMetre;
    }

    // Strikes the cue ball towards the shot's aim point with its power and
    // spin (as the shot controller does) and runs the shot to rest.
    ShotResult play(const ShotCandidate& shot)
    {
        ShotResult result;
        physics.setPocketedCallback([&](BallBody* b, int pocket) {
            result.pocketed.push_back(b->ballNumber);
            result.pockets.push_back(pocket);
        });
        physics.setBallHitCallback([&](BallBody* a, BallBody* b) {
            if (result.firstHit >= 0) return;
            if (a == cue) result.firstHit = b->ballNumber;
            if (b == cue) result.firstHit = a->ballNumber;
        });
        const engine::Vec2 from = pixels(0), to = shot.aimPoint * Physics::kPixelsPerMetre;
        const float angle = std::atan2(to.y - from.y, to.x - from.x);
        physics.strike(*cue, shot.power, angle, shot.spin * (spec.ballRadius / Physics::kPixelsPerMetre));
        EXPECT_LT(physics.runToRest(60 * 60), 60 * 60) << "the shot comes to rest";
        physics.setPocketedCallback(nullptr);
        physics.setBallHitCallback(nullptr);
        return result;
    }

    TableSpec spec = kTestTable;
    Physics physics;
    std::deque<BallBody> balls;  // after the simulation, so they go first
    BallBody* cue = nullptr;
    std::vector<BallBody*> targets;
};

// The distance in pixels from p to the line from a through b.
inline float offLine(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b)
{
    const engine::Vec2 u = (b - a).getNormalized();
    return std::fabs((p - a).cross(u));
}
