// The shot simulation on its own, with plain balls and no node: results that
// stay the same from commit to commit, rest, drops into pockets, and who lets
// go of what.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "RackedSimulation.h"
#include "table/BilliardContactListener.h"

using engine::Vec2;

namespace {

int worldBodies(const Physics& physics)
{
    int n = 0;
    for (const b2Body* b = physics.world->GetBodyList(); b; b = b->GetNext()) ++n;
    return n;
}

}  // namespace

TEST(ShotSimulation, FixedShotsGiveTheStoredResults)
{
    // A change meant to move the balls differently changes these: check that
    // the shots still play right, then paste the values this test prints.
    struct Case {
        const char* name;
        float force, angle;
        Vec2 spin;  // of the unit disc
        uint64_t digestAt300;
        int restStep;
    };
    const Case cases[] = {
        {"plain break", 90, 0.003f, {0, 0}, 0x822fb3ca38588055ull, 491},
        {"break with side spin and draw, two balls pocketed", 70, 0.1f, {0.2f, -0.4f}, 0xcde775331dc7b802ull, 432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RackedSimulation sim;
        const float r = sim.physics.getTableSpec().ballRadius;
        sim.physics.strike(sim.cue(), c.force, c.angle, c.spin * (r / Physics::kPixelsPerMetre));
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(sim.physics.step()) << "rested early, at step " << i + 1;
        EXPECT_EQ(sim.digest(), c.digestAt300) << std::hex << "digest now 0x" << sim.digest();
        EXPECT_EQ(300 + sim.physics.runToRest(60 * 90), c.restStep);
    }
}

TEST(ShotSimulation, BreakRunsToRestWithoutANode)
{
    RackedSimulation sim;
    std::vector<BallBody*> pocketed;
    sim.physics.setPocketedCallback([&](BallBody* b, int) { pocketed.push_back(b); });
    int ballHits = 0, cushionHits = 0;
    sim.physics.setBallHitCallback([&](BallBody*, BallBody*) { ++ballHits; });
    sim.physics.setCushionHitCallback([&](BallBody*) { ++cushionHits; });
    const float r = sim.physics.getTableSpec().ballRadius;
    sim.physics.strike(sim.cue(), 70, 0.1f, Vec2(0.2f, -0.4f) * (r / Physics::kPixelsPerMetre));
    const int steps = sim.physics.runToRest(60 * 90);
    EXPECT_LT(steps, 60 * 90);
    EXPECT_FALSE(sim.physics.step()) << "stays at rest";
    ASSERT_FALSE(pocketed.empty());
    EXPECT_GE(ballHits, 15) << "the cue ball and the rack meet";
    EXPECT_GT(cushionHits, 0);
    for (const BallBody& b : sim.balls) {
        SCOPED_TRACE(b.ballNumber);
        EXPECT_FALSE(b.body->IsAwake());
        EXPECT_FALSE(b.isDropping());
        const bool wasPocketed = std::find(pocketed.begin(), pocketed.end(), &b) != pocketed.end();
        EXPECT_EQ(b.onTable, !wasPocketed);
        if (wasPocketed) {
            EXPECT_EQ(b.body->GetFixtureList()->GetFilterData().maskBits, 0) << "meets nothing";
        } else {
            const b2Vec2 p = Physics::kPixelsPerMetre * b.body->GetPosition();
            EXPECT_TRUE(p.x > 0 && p.x < 992 && p.y > 0 && p.y < 492) << p.x << ", " << p.y;
        }
    }
}

TEST(ShotSimulation, DropHoldsTheShotUntilTheBallHasLeftTheTable)
{
    // 0.07 s, then 0.5 s, each counted from the step after the one in which
    // it began: 35 steps for a drop started between steps, and 35 more than
    // the step of the pocket entry for one started inside a step.
    struct Case { const char* name; bool intoAPocket; };
    const Case cases[] = {{"started between steps", false}, {"pocket entered inside a step", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics physics{TableSpec{}};
        physics.buildTable();
        std::deque<BallBody> balls;
        BallBody& ball = balls.emplace_back(5);
        physics.addBall(ball, physics.getTableSpec().ballRadius / Physics::kPixelsPerMetre);
        int entryStep = 0, step = 0;
        physics.setPocketedCallback([&](BallBody*, int) { entryStep = step; });
        if (c.intoAPocket) {
            // Rolling into the bottom-middle pocket.
            ball.setBodyPosition(Vec2(496, 60));
            ball.body->SetLinearVelocity(b2Vec2(0, -3));
            while (!ball.isDropping() && step < 60) {
                ++step;
                physics.step();
            }
            ASSERT_TRUE(ball.isDropping());
            ASSERT_EQ(entryStep, step);
        } else {
            ball.setBodyPosition(Vec2(496, 40));
            ball.startPocketing();
        }
        // The drop holds the shot even when the ball stops meanwhile.
        ball.body->SetAwake(false);
        for (int i = 1; i < 35; ++i) {
            EXPECT_TRUE(physics.step()) << i;
            ball.body->SetAwake(false);
        }
        EXPECT_TRUE(ball.onTable);
        EXPECT_TRUE(ball.isDropping());
        EXPECT_TRUE(physics.step());
        EXPECT_FALSE(ball.onTable) << "off the table at step 35 of the drop";
        EXPECT_FALSE(ball.isDropping());
        EXPECT_EQ(ball.body->GetFixtureList()->GetFilterData().maskBits, 0);
        EXPECT_FALSE(physics.step()) << "then the shot rests";
    }
}

TEST(ShotSimulation, BallsAndTheWorldLetGoOfEachOther)
{
    auto physics = std::make_unique<Physics>(TableSpec{});
    physics->buildTable();
    const int tableBodies = worldBodies(*physics);
    auto early = std::make_unique<BallBody>(1);
    BallBody late(2);
    physics->addBall(*early, 0.6f);
    b2Body* lateBody = physics->addBall(late, 0.6f);
    EXPECT_EQ(physics->addBall(late, 0.6f), lateBody) << "a ball has one body";
    EXPECT_EQ(worldBodies(*physics), tableBodies + 2);

    early->startPocketing();
    early.reset();  // a ball going first takes its body (and its drop) along
    EXPECT_EQ(worldBodies(*physics), tableBodies + 1);
    EXPECT_EQ(physics->balls, std::vector<BallBody*>{&late});
    EXPECT_EQ(physics->ballBodies, std::vector<b2Body*>{lateBody});
    late.body->SetLinearVelocity(b2Vec2(1, 0));
    EXPECT_TRUE(physics->step());

    physics.reset();  // the world going first leaves the ball without a body
    EXPECT_EQ(late.body, nullptr);
    EXPECT_EQ(late.physics, nullptr);
    late.frameStep(1.0f / 60);
    late.startPocketing();
    late.putBackOnTable();
    EXPECT_TRUE(late.onTable);
}
