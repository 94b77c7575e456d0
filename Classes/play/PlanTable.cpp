/*
 * Copies a live table, or the plain balls of a simulation, into a list that the planner addresses
 * by index. Both builders fill the ball list first, because targets become indices by searching
 * it. moveBall then changes the real ball and its copy together.
 */
#include "play/PlanTable.h"

#include <box2d/box2d.h>

#include "table/BallSprite.h"
#include "table/CueBallSprite.h"
#include "table/Physics.h"
#include "table/Table.h"

using engine::Vec2;

PlanTable PlanTable::fromTable(const Table& table, const std::vector<BallSprite*>& targets)
{
    PlanTable plan;
    plan.spec = GameUtils::g_tableSpec;
    for (BallSprite* b : table.balls) {
        // The size before the push is the index this ball is about to get.
        if (b == table.cueBall) plan.cueBall = static_cast<int>(plan.balls.size());
        plan.balls.push_back({b, b, b->getPhysicsPosition(), b->onTable});
    }
    for (BallSprite* t : targets)
        if (const int i = plan.indexOf(t); i >= 0) plan.targets.push_back(i);
    return plan;
}

PlanTable PlanTable::fromBalls(const std::vector<BallBody*>& balls, const BallBody* cueBall,
                               const std::vector<BallBody*>& targets, const TableSpec& spec)
{
    PlanTable plan;
    plan.spec = spec;
    for (BallBody* b : balls) {
        // Skipped nulls take no place, so indices here can differ from those in the caller's list.
        if (!b) continue;
        if (b == cueBall) plan.cueBall = static_cast<int>(plan.balls.size());
        PlanBall ball{b, nullptr, Vec2(), false};
        if (b->body) {
            const b2Vec2 p = b->body->GetPosition();
            ball.position = Vec2(p.x, p.y);
            ball.onTable = b->onTable;
        }
        plan.balls.push_back(ball);
    }
    for (BallBody* t : targets)
        if (const int i = plan.indexOf(t); i >= 0) plan.targets.push_back(i);
    return plan;
}

int PlanTable::indexOf(const BallBody* ball) const
{
    for (size_t i = 0; i < balls.size(); ++i)
        if (balls[i].ball == ball) return static_cast<int>(i);
    return -1;
}

void PlanTable::moveBall(int i, const Vec2& p)
{
    // Also ignores the -1 that indexOf gives for an unknown ball.
    if (i < 0 || i >= static_cast<int>(balls.size())) return;
    PlanBall& b = balls[i];
    if (b.sprite)
        b.sprite->setBallPosition(p);
    else
        b.ball->setBodyPosition(p);
    // The copy is in metres while p is in pixels.
    b.position = p / Physics::kPixelsPerMetre;
}
