// The contact rules: pocket sounds and pocketing, cushion friction, clicks,
// side-spin mixing and the cue ball's follow and draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "foundation/GameSounds.h"
#include "table/BodyTag.h"
#include "table_rig.h"

using engine::Vec2;

namespace {

// Speed gained per unit of spin spent, with the radius in metres: 0.4 * (radius / 32) squared.
constexpr float kK = 0.4f * kBallRadius * kBallRadius / 1024.0f;

class ContactRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock switch is static and outlives the fixture, so TearDown has to turn it off or
        // later tests would run on a stopped clock.
        engine::Clock::setManual(true);
        engine::Clock::setProcessorTime(50'000'000);
    }
    void TearDown() override { engine::Clock::setManual(false); }

    // Steps the Box2D world alone. The balls' own update() is not called, so neither spin decay
    // nor the rest check blurs what the contact rules did.
    void worldStep() { rig.physics->world->Step(1.0f / 60, 10, 10); }

    // Declared before the rig, so the recorder is built first and destroyed last, and covers the
    // rig's whole life.
    RecordedSound sound;
    TableRig rig;
    BilliardContactListener& listener() { return *rig.physics->contactListener; }
};

}  // namespace

TEST(ContactRuleValues, PocketSoundBySpeed)
{
    struct Case { float speed; const char* sound; };
    // Each limit belongs to the quieter side: exactly 70 is fast, 50 medium and 25 soft, and a
    // value just above moves up one sound.
    const Case cases[] = {
        {80, sfx_pocket_hard}, {70.01f, sfx_pocket_hard}, {70, sfx_pocket_fast}, {50.01f, sfx_pocket_fast},
        {50, sfx_pocket_medium}, {25.01f, sfx_pocket_medium}, {25, sfx_pocket_soft}, {0, sfx_pocket_soft},
    };
    for (const Case& c : cases) EXPECT_STREQ(BilliardContactListener::pocketSound(c.speed), c.sound) << c.speed;
}

TEST(ContactRuleValues, ClickVolumeGrowsWithTheImpact)
{
    struct Case { b2Vec2 a, b; float volume; };
    const Case cases[] = {
        {{126, 0}, {0, 0}, 1.0f},   // 126/140 + 0.1
        {{7, 0}, {-7, 0}, 0.2f},    // relative 14
        {{3, 4}, {3, 4}, 0.1f},     // rest to rest
        {{300, 0}, {0, 0}, 1.0f},   // capped
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(BilliardContactListener::clickVolume(c.a, c.b), c.volume);
}

TEST_F(ContactRules, PocketingPlaysItsSoundStartsTheDropAndReports)
{
    struct Case { float speed; const char* sound; };
    const Case cases[] = {{80, sfx_pocket_hard}, {70, sfx_pocket_fast}, {25, sfx_pocket_soft}};
    std::vector<std::pair<BallBody*, int>> pocketed;
    listener().onBallPocketed = [&](BallBody* b, int i) { pocketed.emplace_back(b, i); };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        BallSprite* ball = rig.addBall(3, Vec2(200 + 100 * i, 200));
        ball->body->SetLinearVelocity(b2Vec2(0, -c.speed));
        sound.backend->clearCalls();
        // The speed has to be read before the drop starts. startPocketing leaves at most 2 + 10 =
        // 12 units of speed, which would make every pocket sound soft.
        listener().pocketBall(ball->body, i);
        auto fx = sound.effects();
        ASSERT_EQ(fx.size(), 1u);
        EXPECT_TRUE(endsWith(fx[0].file, c.sound)) << fx[0].file;
        EXPECT_FLOAT_EQ(fx[0].gain, 1);
        ASSERT_EQ(pocketed.size(), size_t(i + 1));
        EXPECT_EQ(pocketed.back(), std::make_pair(static_cast<BallBody*>(ball), i));
        // The narrowed mask is the trace of startPocketing, so it shows that pocketBall began the
        // drop as well as reporting it.
        EXPECT_EQ(ball->body->GetFixtureList()->GetFilterData().maskBits, 0x0002);
        ++i;
    }
}

TEST_F(ContactRules, BallsClickAndMixTheirSideSpin)
{
    BallSprite* a = rig.addBall(1, Vec2(300, 200));
    // One point closer than two radii, so the balls touch in the very first step.
    BallSprite* b = rig.addBall(2, Vec2(300 + 2 * kBallRadius - 1, 200));
    a->body->SetLinearVelocity(b2Vec2(14, 0));
    a->body->SetAngularVelocity(10);
    b->body->SetAngularVelocity(0);
    float wA = 99, wB = 99;
    int hits = 0;
    // The spins are read inside the hook, at the moment of the hit, before the rest of the step
    // can alter them.
    listener().onBallBallHit = [&](BallBody* x, BallBody* y) {
        ++hits;
        // Box2D decides which fixture comes first, so either order is right.
        EXPECT_TRUE((x == a && y == b) || (x == b && y == a));
        wA = a->body->GetAngularVelocity();
        wB = b->body->GetAngularVelocity();
    };
    sound.backend->clearCalls();
    worldStep();
    EXPECT_EQ(hits, 1);
    // The touching surfaces act like meshing gears: a fifth of the 10 comes off the first ball and
    // goes to the second with the opposite sign, giving 8 and -2.
    EXPECT_FLOAT_EQ(wA, 8);
    EXPECT_FLOAT_EQ(wB, -2);
    auto fx = sound.effects();
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_TRUE(endsWith(fx[0].file, sfx_ball_click));
    // The click uses the speed before the collision is solved: 14 / 140 + 0.1.
    EXPECT_FLOAT_EQ(fx[0].gain, 0.2f);
}

TEST_F(ContactRules, CushionContactGetsRealFrictionAndIsReported)
{
    // Starts two points clear of the cushion. At 3 metres per second it covers 1.6 points a step,
    // so contact comes within a few steps, and the loop ends there while the contact still exists.
    BallSprite* ball = rig.addBall(5, Vec2(400, kBallRadius + 2));
    ball->body->SetLinearVelocity(b2Vec2(1, -3));
    std::vector<BallBody*> hits;
    listener().onCushionHit = [&](BallBody* b) { hits.push_back(b); };
    for (int i = 0; i < 10 && hits.empty(); ++i) worldStep();
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0], ball);
    bool seen = false;
    for (b2Contact* c = rig.physics->world->GetContactList(); c; c = c->GetNext()) {
        if (c->GetFixtureA()->GetBody() == rig.physics->cushionBody ||
            c->GetFixtureB()->GetBody() == rig.physics->cushionBody) {
            // Box2D also lists pairs whose bounding boxes merely overlap; those have not been
            // through the contact rules yet.
            if (!c->IsTouching()) continue;
            seen = true;
            EXPECT_FLOAT_EQ(c->GetFriction(), 0.3f) << "Box2D's own mixing would give 0";
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(ContactRules, CueBallSpinTurnsIntoPushHalfAtATime)
{
    BallSprite* cue = rig.addBall(0, Vec2(300, 200));
    struct Step { Vec2 before; Vec2 after; float impulse; };
    const Step steps[] = {
        {{1, 0}, {0.5f, 0}, 0.5f * kK},
        {{0.5f, 0}, {0.25f, 0}, 0.25f * kK},
        {{0.15f, 0}, {0, 0}, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.before.x);
        // Stops the ball so that each row measures the push of one call.
        cue->body->SetLinearVelocity(b2Vec2(0, 0));
        cue->spin = s.before;
        listener().applySpinImpulse(cue->body);
        EXPECT_FLOAT_EQ(cue->spin.x, s.after.x);
        EXPECT_FLOAT_EQ(cue->spin.y, s.after.y);
        EXPECT_NEAR(cue->body->GetLinearVelocity().x, s.impulse, 1e-7f);
    }
    // Object balls keep their spin.
    BallSprite* object = rig.addBall(4, Vec2(500, 200));
    object->spin = Vec2(1, 0);
    listener().applySpinImpulse(object->body);
    EXPECT_EQ(object->spin, Vec2(1, 0));
    EXPECT_EQ(object->body->GetLinearVelocity(), b2Vec2(0, 0));
    // A solve that moved nothing changes nothing (the contact is not even read).
    b2ContactImpulse none{};
    none.count = 1;
    cue->spin = Vec2(1, 0);
    // A null contact would crash if it were read, so this also proves that the impulse is tested
    // first.
    listener().PostSolve(nullptr, &none);
    EXPECT_EQ(cue->spin, Vec2(1, 0));
}

TEST_F(ContactRules, FollowAndDraw)
{
    // Ten frames after a full hit a plain cue ball has all but stopped;
    // full follow (2.5 x force) carries it on, full draw pulls it back.
    struct Case { const char* name; float spin; int direction; };
    const Case cases[] = {{"stun", 0, 0}, {"follow", 75, 1}, {"draw", -75, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableRig table;
        BallSprite* cue = table.addBall(0, Vec2(300, 246));
        BallSprite* object = table.addBall(3, Vec2(400, 246));
        int hitStep = -1;
        float after = 0, objectAfter = 0;
        // Keeps the step of the first hit only; later collisions must not move the moment of
        // measurement.
        table.physics->contactListener->onBallBallHit = [&](BallBody*, BallBody*) {
            if (hitStep < 0) hitStep = table.steps;
        };
        table.onFrame = [&] {
            if (hitStep >= 0 && table.steps == hitStep + 10) {
                after = cue->body->GetLinearVelocity().x;
                objectAfter = object->body->GetLinearVelocity().x;
            }
        };
        table.strike(cue, 0, 30);
        // Set after the stroke and before the first frame, so the spin is in place when the table
        // starts to run. Its sign is along the shot, which goes towards positive x.
        cue->spin = Vec2(c.spin, 0);
        table.runToRest();
        ASSERT_GE(hitStep, 0);
        if (c.direction > 0) {
            EXPECT_GT(after, 3);
        } else if (c.direction < 0) {
            EXPECT_LT(after, -3);
        } else {
            EXPECT_NEAR(after, 0, 1.5f);
        }
        EXPECT_GT(objectAfter, 15) << "the object ball took the stroke";
    }
}

TEST_F(ContactRules, BodiesWithoutTagsAreIgnored)
{
    BallSprite* ball = rig.addBall(6, Vec2(300, 200));
    b2BodyDef def;
    // The body gets no user data, so the listener finds no tag. It overlaps the ball from the
    // start, which makes sure that Box2D does report a contact to be ignored.
    def.type = b2_dynamicBody;
    def.position.Set((300 + kBallRadius) / 32, 200.0f / 32);
    b2Body* stray = rig.physics->world->CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 0.5f;
    stray->CreateFixture(&shape, 1);
    ball->spin = Vec2(1, 0);
    int calls = 0;
    listener().onBallBallHit = [&](BallBody*, BallBody*) { ++calls; };
    listener().onCushionHit = [&](BallBody*) { ++calls; };
    sound.backend->clearCalls();
    for (int i = 0; i < 5; ++i) worldStep();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sound.effects().empty());
    rig.physics->world->DestroyBody(stray);
}

TEST_F(ContactRules, DroppingBallStillMeetsTheCushionOnly)
{
    BallSprite* dropping = rig.addBall(7, Vec2(300, 60));
    rig.addBall(8, Vec2(300, 60 - 2 * kBallRadius - 2));
    dropping->startPocketing();
    // Must follow startPocketing, which sets a velocity of its own.
    dropping->body->SetLinearVelocity(b2Vec2(0, -4));
    int pockets = 0, ballHits = 0, cushionHits = 0;
    listener().onBallPocketed = [&](BallBody*, int) { ++pockets; };
    listener().onBallBallHit = [&](BallBody*, BallBody*) { ++ballHits; };
    // Counts this ball alone, as the other one could touch the cushion too.
    listener().onCushionHit = [&](BallBody* b) { cushionHits += b == dropping; };
    // At 4 metres per second 30 steps cover up to 64 points, enough to go through the ball below
    // and reach the cushion at y = 0.
    for (int i = 0; i < 30; ++i) worldStep();
    EXPECT_EQ(pockets, 0);
    EXPECT_EQ(ballHits, 0);
    EXPECT_GE(cushionHits, 1);
}
