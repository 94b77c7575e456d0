// Whole shots at 1/60 s with the real world: pots, cushions, a full-rack break
// and its repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "table_rig.h"

using engine::Vec2;

namespace {

struct Pocketing {
    BallBody* ball;
    int pocket;
};

// Every on-table ball centre stays inside the cushion outline, every frame.
void watchOutline(TableRig& rig, int& escapes)
{
    // This replaces any earlier onFrame and holds references, so the rig and the counter must
    // outlive the run.
    rig.onFrame = [&rig, &escapes] {
        for (BallSprite* b : rig.balls) {
            // Pocketed balls are parked at (-100, -100), outside the outline, and would count as
            // escapes.
            if (!b->onTable) continue;
            const b2Vec2 p = 32 * b->body->GetPosition();
            if (!TableRig::insideOutline(Vec2(p.x, p.y))) ++escapes;
        }
    };
}

float angleTo(const Vec2& from, const Vec2& to) { return (to - from).getAngle(); }

}  // namespace

TEST(Shots, StraightShotPotsIntoTheAimedPocket)
{
    engine::Vec2 outline[24], centres[6];
    ShotGeometry::pocketShapes(outline, centres, engine::Size(kTableW, kTableH));
    struct Case { int pocket; Vec2 object; float force; };
    const Case cases[] = {
        {3, {820, 380}, 20},  // top-right corner
        {0, {150, 120}, 20},  // bottom-left corner
        {1, {496, 130}, 15},  // bottom middle
        {4, {496, 330}, 60},  // top middle, hard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pocket);
        TableRig rig;
        const Vec2 dir = (centres[c.pocket] - c.object).getNormalized();
        // The cue ball stands 160 pixels behind the object ball on the line to the pocket, so a
        // full hit sends the object ball straight in.
        BallSprite* cue = rig.addBall(0, c.object - dir * 160);
        BallSprite* object = rig.addBall(9, c.object);
        std::vector<Pocketing> pocketed;
        rig.physics->contactListener->onBallPocketed = [&](BallBody* b, int i) { pocketed.push_back({b, i}); };
        int escapes = 0;
        watchOutline(rig, escapes);
        rig.strike(cue, angleTo(cue->getPosition(), object->getPosition()), c.force);
        rig.runToRest();
        EXPECT_FALSE(rig.simulating) << "came to rest";
        // Fatal, because the next lines read element 0. It also fails if the cue ball follows the
        // object ball in.
        ASSERT_EQ(pocketed.size(), 1u);
        EXPECT_EQ(pocketed[0].ball, object);
        EXPECT_EQ(pocketed[0].pocket, c.pocket);
        EXPECT_FALSE(object->onTable);
        EXPECT_TRUE(cue->onTable);
        EXPECT_EQ(escapes, 0);
    }
}

TEST(Shots, CushionHitsAtManyAnglesStayOnTheTable)
{
    // Into the bottom rail away from the pockets, from steep to glancing,
    // soft to full power (100 m/s, near Box2D's 120 m/s cap per step).
    struct Case { float degrees; float force; };
    const Case cases[] = {{90, 10}, {60, 10}, {30, 30}, {10, 30}, {80, 100}, {45, 100}, {20, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " deg, force " << c.force);
        TableRig rig;
        BallSprite* ball = rig.addBall(5, Vec2(300, 120));
        int cushionHits = 0;
        rig.physics->contactListener->onCushionHit = [&](BallBody*) { ++cushionHits; };
        int escapes = 0;
        watchOutline(rig, escapes);
        // The angle is negated to aim down at the bottom rail. Even at 10 degrees the 100 pixels
        // or so down to the rail take about 567 along it, so the ball lands near x = 867, short of
        // the right-hand end.
        rig.strike(ball, -c.degrees * 3.1415927f / 180, c.force);
        rig.runToRest();
        EXPECT_FALSE(rig.simulating);
        EXPECT_GE(cushionHits, 1);
        EXPECT_EQ(escapes, 0);
        // After its first bounce the ball may still run into a pocket, which is allowed. The
        // outline watch follows the body, while this checks the sprite's resting place.
        if (ball->onTable) {
            EXPECT_TRUE(TableRig::insideOutline(ball->getPosition()));
        }
    }
}

namespace {

// The positions show where a break ended; the hash covers every frame on the way, so two runs that
// part and meet again still differ.
struct BreakResult {
    std::vector<float> positions;  // x, y of every ball at rest, sprite and body
    uint64_t hash = 1469598103934665603ull;
    int frames = 0;
    int pocketed = 0;
    int escapes = 0;
    bool rested = false;
};

// Each byte changes the running value before the next is mixed in, so order matters: the same
// transforms in another ball order give another hash. The multiplication wraps, as unsigned
// arithmetic is defined to.
void hashBytes(uint64_t& h, const void* data, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

BreakResult breakRack(float force, float angle)
{
    BreakResult r;
    TableRig rig;
    BallSprite* cue = rig.addBall(0, Vec2(248, 246));
    rig.rack();
    rig.physics->contactListener->onBallPocketed = [&](BallBody*, int) { ++r.pocketed; };
    watchOutline(rig, r.escapes);
    // The outline watch is copied out first, because the assignment below overwrites it; the new
    // callback then runs both.
    auto watch = rig.onFrame;
    rig.onFrame = [&] {
        watch();
        for (BallSprite* b : rig.balls) {
            const b2Transform& xf = b->body->GetTransform();
            // A b2Transform is four floats, the position and the sine and cosine of the angle,
            // with no padding, so its raw bytes hold nothing but values.
            hashBytes(r.hash, &xf, sizeof xf);
        }
    };
    rig.strike(cue, angle, force);
    r.frames = rig.runToRest();
    r.rested = !rig.simulating;
    for (BallSprite* b : rig.balls) {
        // Four floats a ball, sprite in pixels and body in metres, make the 64 that the
        // repeatability test expects from sixteen balls.
        r.positions.push_back(b->getPosition().x);
        r.positions.push_back(b->getPosition().y);
        r.positions.push_back(b->body->GetPosition().x);
        r.positions.push_back(b->body->GetPosition().y);
        EXPECT_FALSE(b->body->IsAwake()) << "ball " << b->ballNumber;
        // On the table (a ball may hang in a pocket's jaws), or pocketed and off it.
        if (b->onTable) {
            EXPECT_TRUE(TableRig::insideOutline(b->getPosition()))
                << "ball " << b->ballNumber << " rests at " << b->getPosition().x << ", " << b->getPosition().y;
        } else {
            EXPECT_EQ(b->getPosition(), Vec2(-100, -100)) << "ball " << b->ballNumber;
        }
    }
    return r;
}

}  // namespace

TEST(Shots, FullRackBreakEndsAtRestOnTheTable)
{
    struct Case { float force, angle; };
    const Case cases[] = {{90, 0}, {60, 0.01f}, {100, -0.004f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        BreakResult r = breakRack(c.force, c.angle);
        EXPECT_TRUE(r.rested) << "still moving after " << r.frames << " frames";
        EXPECT_EQ(r.escapes, 0);
        // More than a second of play, so a break that never got going cannot pass as one that came
        // to rest.
        EXPECT_GT(r.frames, 60);
    }
}

TEST(Shots, SameBreakTwiceIsBitForBitTheSame)
{
    BreakResult a = breakRack(90, 0.003f);
    BreakResult b = breakRack(90, 0.003f);
    // Both sizes are checked first, because memcmp reads as many bytes from b as a holds.
    ASSERT_EQ(a.positions.size(), 64u);
    ASSERT_EQ(b.positions.size(), 64u);
    // Comparing bytes is stricter than comparing floats: 0 and -0 are equal as floats but differ
    // here.
    EXPECT_EQ(std::memcmp(a.positions.data(), b.positions.data(), a.positions.size() * sizeof(float)), 0);
    EXPECT_EQ(a.hash, b.hash) << "every frame of the two runs";
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.pocketed, b.pocketed);
}
