#pragma once
// The table as the shot planner sees it: the table's specification (size,
// ball radius, pockets, in table pixels) and every ball of the table, in the table's order with the cue ball
// among them, each with its centre in table metres and whether it is on the
// table, and the balls the player may pot. A still picture: planning reads
// only this, so it needs no node and never moves a body by itself.
//
// A game screen takes one from its Table; tests, benchmarks and checks of
// planned shots take one from the plain balls of their own simulation.

#include <vector>

#include "engine/Math.h"
#include "foundation/GameUtils.h"

class BallBody;
class BallSprite;
class Table;

struct PlanBall {
    BallBody* ball = nullptr;      // never null
    BallSprite* sprite = nullptr;  // the same ball when it has a picture: moved through it
    engine::Vec2 position;         // metres
    bool onTable = true;
};

struct PlanTable {
    TableSpec spec;
    std::vector<PlanBall> balls;
    int cueBall = -1;          // index into balls, -1 without one
    std::vector<int> targets;  // indices into balls, in the player's order

    // The table's balls on g_tableSpec; targets not on this table are left out.
    static PlanTable fromTable(const Table& table, const std::vector<BallSprite*>& targets);
    // Plain balls, centres read from their bodies; a ball without a body
    // counts as off the table. `cueBall` may be null.
    static PlanTable fromBalls(const std::vector<BallBody*>& balls, const BallBody* cueBall,
                               const std::vector<BallBody*>& targets, const TableSpec& spec);

    // Index of the ball in balls, or -1.
    int indexOf(const BallBody* ball) const;
    const PlanBall* cue() const { return cueBall >= 0 ? &balls[cueBall] : nullptr; }
    // Moves ball i to p (table pixels): the sprite with its body, a plain
    // ball's body; the picture here follows.
    void moveBall(int i, const engine::Vec2& p);
};
