#pragma once
// A shot simulation with plain balls and no node: the cue ball on the head
// spot (248, 246) and the rack, in that order. digest() sums up where every
// ball is and how it moves, to the bit.

#include <cstdint>
#include <deque>

#include <box2d/box2d.h>

#include "Rack.h"
#include "foundation/GameUtils.h"
#include "table/BallBody.h"
#include "table/Physics.h"

// FNV-1a over each ball body's position, angle, velocity and angular
// velocity, in the order the balls joined the simulation.
inline uint64_t shotDigest(const Physics& physics)
{
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const BallBody* b : physics.balls) {
        if (!b->body) continue;
        const b2Vec2 p = b->body->GetPosition(), v = b->body->GetLinearVelocity();
        const float angle = b->body->GetAngle(), w = b->body->GetAngularVelocity();
        add(&p, sizeof p);
        add(&angle, sizeof angle);
        add(&v, sizeof v);
        add(&w, sizeof w);
    }
    return h;
}

struct RackedSimulation {
    explicit RackedSimulation(const TableSpec& spec = TableSpec{}) : physics(spec)
    {
        physics.buildTable();
        add(0, engine::Vec2(248, 246));
        for (const RackSpot& s : rackSpots(spec.ballRadius)) add(s.number, s.position);
    }
    BallBody& add(BallNumber number, const engine::Vec2& p)
    {
        BallBody& b = balls.emplace_back(number);
        physics.addBall(b, physics.getTableSpec().ballRadius / Physics::kPixelsPerMetre);
        b.setBodyPosition(p);
        return b;
    }
    BallBody& cue() { return balls.front(); }
    uint64_t digest() const { return shotDigest(physics); }

    Physics physics;
    std::deque<BallBody> balls;  // after the simulation, so they go first
};
