// The table's Box2D world: bodies, filters, sensor reach, rebuilding, and the
// cushion loop facing the inside of the table.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include <box2d/box2d.h>

#include "TableGeometry.h"
#include "foundation/GameUtils.h"
#include "table/BodyTag.h"
#include "table/Physics.h"
#include "table/ShotGeometry.h"

namespace {

// Counts the contacts that begin, by the kinds of their bodies.
struct ContactCounter : b2ContactListener {
    int ballPocket = 0, ballCushion = 0, ballBall = 0, other = 0;
    std::vector<int> pockets;
    void BeginContact(b2Contact* c) override
    {
        // Box2D may report the two fixtures in either order, so the pair test below accepts both.
        BodyTag* a = bodyTagOf(c->GetFixtureA()->GetBody());
        BodyTag* b = bodyTagOf(c->GetFixtureB()->GetBody());
        // Bodies without a tag are not counted at all, not even under other.
        if (!a || !b) return;
        auto pair = [&](BodyType x, BodyType y) {
            return (a->getBodyType() == x && b->getBodyType() == y) || (a->getBodyType() == y && b->getBodyType() == x);
        };
        if (pair(BodyType::Ball, BodyType::Pocket)) {
            ++ballPocket;
            // The cast relies on every body of kind Pocket carrying a PocketTag, which
            // BodiesFixturesAndFilters checks with a dynamic_cast.
            pockets.push_back(static_cast<PocketTag*>(a->getBodyType() == BodyType::Pocket ? a : b)->getPos());
        } else if (pair(BodyType::Ball, BodyType::Cushion)) {
            ++ballCushion;
        } else if (pair(BodyType::Ball, BodyType::Ball)) {
            ++ballBall;
        } else {
            ++other;
        }
    }
};

// Each test gets a freshly built table with a counting listener. The balls are bare bodies with
// plain tags, so filters and contacts are tested without any ball class.
class PhysicsWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global spec goes back to its defaults, so values left by another test do not reach
        // this one.
        GameUtils::g_tableSpec = TableSpec{};
        physics = std::make_unique<Physics>(GameUtils::g_tableSpec);
        physics->buildTable();
        // The world keeps only a pointer to the listener; the counter is a member and TearDown
        // destroys the world first, so the pointer stays valid.
        physics->world->SetContactListener(&counter);
    }
    void TearDown() override
    {
        // The ball tags belong to this fixture, so the bodies let go of them before the world is
        // torn down.
        for (auto& t : tags) setBodyTag(t.first, nullptr);
        physics.reset();
    }

    // A ball body with a plain ball tag, at p (table pixels), moving at v (m/s).
    b2Body* ball(const b2Vec2& p, const b2Vec2& v = b2Vec2(0, 0))
    {
        // Box2D works in metres at 32 pixels to the metre, so lengths are divided by 32 on the way
        // in and px() multiplies them on the way out.
        b2Body* b = physics->createBallBody(kBallRadius / 32);
        tags.emplace_back(b, std::make_unique<BodyTag>(BodyType::Ball));
        // The body points at the tag on the heap, not at the vector's element, so it stays valid
        // when the vector grows.
        setBodyTag(b, tags.back().second.get());
        b->SetTransform(b2Vec2(p.x / 32, p.y / 32), 0);
        b->SetLinearVelocity(v);
        return b;
    }
    void step(int frames)
    {
        // The steps are a fixed 1/60 s, so step(60) is one second of play.
        for (int i = 0; i < frames; ++i) physics->world->Step(1.0f / 60, 10, 10);
    }
    static b2Vec2 px(const b2Body* b) { return 32 * b->GetPosition(); }

    std::unique_ptr<Physics> physics;
    ContactCounter counter;
    std::vector<std::pair<b2Body*, std::unique_ptr<BodyTag>>> tags;
};

}  // namespace

TEST(BodyTags, KindsAndDeletionThroughTheBase)
{
    static_assert(std::has_virtual_destructor_v<BodyTag>, "tags are deleted through BodyTag*");
    BodyTag* tag = new PocketTag(4);
    EXPECT_EQ(tag->getBodyType(), BodyType::Pocket);
    EXPECT_EQ(static_cast<PocketTag*>(tag)->getPos(), 4);
    static_cast<PocketTag*>(tag)->setPos(2);
    EXPECT_EQ(static_cast<PocketTag*>(tag)->getPos(), 2);
    tag->setBodyType(BodyType::Cushion);
    // Only the kind changes; the object is still a PocketTag, which is what the delete below has
    // to handle.
    EXPECT_EQ(tag->getBodyType(), BodyType::Cushion);
    delete tag;  // sized delete of a PocketTag: ASan checks it
    EXPECT_EQ(bodyTagOf(nullptr), nullptr);
}

TEST_F(PhysicsWorld, BodiesFixturesAndFilters)
{
    EXPECT_EQ(physics->world->GetGravity(), b2Vec2(0, 0));
    EXPECT_TRUE(physics->world->GetAllowSleeping());
    EXPECT_TRUE(physics->world->GetContinuousPhysics());

    ASSERT_NE(physics->cushionBody, nullptr);
    EXPECT_EQ(bodyTagOf(physics->cushionBody)->getBodyType(), BodyType::Cushion);
    const b2Fixture* cushion = physics->cushionBody->GetFixtureList();
    ASSERT_EQ(cushion->GetType(), b2Shape::e_chain);
    // A closed loop of 24 points has 24 edges; an open chain would have 23.
    EXPECT_EQ(cushion->GetShape()->GetChildCount(), 24);
    EXPECT_FLOAT_EQ(cushion->GetShape()->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(cushion->GetFriction(), 0.3f);
    EXPECT_FLOAT_EQ(cushion->GetRestitution(), 0.8f);
    EXPECT_EQ(cushion->GetFilterData().categoryBits, 0xFFFF);
    // The cushion and the pockets share group -1, and Box2D never lets fixtures of one negative
    // group collide. Balls are in group 0, so for them the category and mask bits decide.
    EXPECT_EQ(cushion->GetFilterData().groupIndex, -1);

    engine::Vec2 centres[6], outline[24];
    ShotGeometry::pocketShapes(outline, centres);
    ASSERT_EQ(physics->pocketBodies.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        b2Body* p = physics->pocketBodies[i];
        auto* tag = dynamic_cast<PocketTag*>(bodyTagOf(p));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->getPos(), i);
        EXPECT_EQ(p->GetType(), b2_staticBody);
        EXPECT_NEAR(p->GetPosition().x * 32, centres[i].x, 1e-3f);
        EXPECT_NEAR(p->GetPosition().y * 32, centres[i].y, 1e-3f);
        const b2Fixture* f = p->GetFixtureList();
        EXPECT_TRUE(f->IsSensor());
        // The sensor is smaller than the pocket's reach: 0.372618 plus the ball's 0.627382 is 1 m,
        // so contact begins when the centres are 32 pixels apart.
        EXPECT_NEAR(f->GetShape()->m_radius, 0.372618f, 1e-6f);
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(f->GetFilterData().groupIndex, -1);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.3f);
    }

    b2Body* b = ball(b2Vec2(100, 100));
    ASSERT_EQ(physics->ballBodies.size(), 1u);
    EXPECT_EQ(physics->ballBodies[0], b);
    EXPECT_EQ(b->GetType(), b2_dynamicBody);
    EXPECT_TRUE(b->IsBullet());
    EXPECT_TRUE(b->IsSleepingAllowed());
    EXPECT_FLOAT_EQ(b->GetLinearDamping(), 0.7f);
    EXPECT_FLOAT_EQ(b->GetAngularDamping(), 0.7f);
    const b2Fixture* f = b->GetFixtureList();
    EXPECT_NEAR(f->GetShape()->m_radius, 0.627382f, 1e-6f);
    EXPECT_FLOAT_EQ(b->GetMass(), 1.0f) << "density 1/(pi r^2) gives every ball mass 1";
    // By Box2D's default mixing, friction is the square root of the product, so 0 here makes every
    // ball contact frictionless. Restitution is the larger of the two, so ball against cushion
    // gives 0.9, not 0.8.
    EXPECT_FLOAT_EQ(f->GetFriction(), 0);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.9f);
    EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(f->GetFilterData().groupIndex, 0);
}

TEST_F(PhysicsWorld, PocketSensorReachesThirtyTwoPixels)
{
    // Through the bottom-left throat, square to the pocket's axis, so the
    // centre passes the pocket centre at `reach` px at its closest.
    struct Case { float reach; bool touches; };
    // Half a pixel to either side of the 32 pixel reach.
    const Case cases[] = {{31.5f, true}, {32.5f, false}};
    engine::Vec2 centres[6], outline[24];
    ShotGeometry::pocketShapes(outline, centres);
    // The two directions are perpendicular, so moving along `across` leaves the distance along
    // `axis` at `reach`.
    const b2Vec2 axis(0.70710677f, 0.70710677f), across(0.70710677f, -0.70710677f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reach);
        counter = ContactCounter();
        physics->world->SetContactListener(&counter);
        const b2Vec2 closest = b2Vec2(centres[0].x, centres[0].y) + c.reach * axis;
        // The ball starts 10 pixels short of the closest point, where for 31.5 the distance is
        // about 33, still out of reach. At 1 m/s with damping 0.7 it covers about 23 pixels in the
        // 60 steps, enough to pass that point.
        b2Body* b = ball(closest - 10.0f * across, 1.0f * across);
        step(60);
        EXPECT_EQ(counter.ballPocket, c.touches ? 1 : 0);
        if (c.touches) {
            EXPECT_EQ(counter.pockets, std::vector<int>{0});
        }
        // Takes the ball out of the simulation, so that it cannot meet the ball of the next case.
        b->SetEnabled(false);
    }
}

TEST_F(PhysicsWorld, StaticBodiesNeverMeet)
{
    step(10);
    EXPECT_EQ(counter.other, 0);
    EXPECT_EQ(physics->world->GetContactCount(), 0);
}

TEST_F(PhysicsWorld, RebuildKeepsOneCushionSixPocketsAndTheBalls)
{
    b2Body* b = ball(b2Vec2(300, 200));
    const std::vector<b2Body*> oldPockets = physics->pocketBodies;
    physics->buildTable();
    int statics = 0, dynamics = 0;
    for (b2Body* body = physics->world->GetBodyList(); body; body = body->GetNext())
        (body->GetType() == b2_staticBody ? statics : dynamics)++;
    // One cushion and six pockets; had the first table been left in the world there would be 14.
    EXPECT_EQ(statics, 7);
    EXPECT_EQ(dynamics, 1);
    ASSERT_EQ(physics->pocketBodies.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<PocketTag*>(bodyTagOf(physics->pocketBodies[i]))->getPos(), i);
    EXPECT_EQ(bodyTagOf(physics->cushionBody)->getBodyType(), BodyType::Cushion);
    EXPECT_EQ(physics->ballBodies, std::vector<b2Body*>{b});
    EXPECT_NEAR(px(b).x, 300, 1e-3f);
}

TEST_F(PhysicsWorld, HiddenBallMeetsNothing)
{
    // Overlapping another ball and the bottom rail.
    b2Body* hidden = ball(b2Vec2(300, 15));
    ball(b2Vec2(310, 40));
    b2Filter none;
    none.categoryBits = 0x0001;
    // In group 0 both fixtures must accept each other, so an empty mask refuses everything
    // whatever the other side allows.
    none.maskBits = 0;
    hidden->GetFixtureList()->SetFilterData(none);
    step(5);
    EXPECT_EQ(counter.ballBall, 0);
    EXPECT_EQ(counter.ballCushion, 0);
}

TEST_F(PhysicsWorld, DroppingBallMeetsOnlyTheCushion)
{
    b2Body* dropping = ball(b2Vec2(300, 40), b2Vec2(0, -3));
    // The balls are 30 pixels apart and overlap from the start, so a contact would begin at once
    // if the filter let it.
    ball(b2Vec2(330, 40));
    b2Filter drop;
    drop.categoryBits = 0x0001;
    // Balls and pockets have category 0x0001, which this mask misses; the cushion's 0xFFFF
    // includes 0x0002, so it is the only thing left to hit.
    drop.maskBits = 0x0002;
    dropping->GetFixtureList()->SetFilterData(drop);
    step(30);
    EXPECT_EQ(counter.ballBall, 0);
    EXPECT_GE(counter.ballCushion, 1);
}

TEST_F(PhysicsWorld, CushionFacesTheInside)
{
    // Rolled straight at each rail from inside, a ball bounces back; with the
    // loop wound the other way it would pass through.
    struct Case { const char* rail; b2Vec2 start, velocity; };
    // Each start is 100 pixels from its rail, which leaves about 80 to roll before contact. At 8
    // m/s, or 256 pixels a second, that takes well under the 60 steps, leaving time to bounce.
    const Case cases[] = {
        {"bottom", {250, 100}, {0, -8}},
        {"top", {250, 392}, {0, 8}},
        {"left", {100, 246}, {-8, 0}},
        {"right", {892, 246}, {8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rail);
        b2Body* b = ball(c.start, c.velocity);
        step(60);
        const b2Vec2 p = px(b);
        // The bounds allow one pixel of overlap with the rail, since the solver lets touching
        // shapes sink in slightly.
        EXPECT_GT(p.x, kBallRadius - 1);
        EXPECT_LT(p.x, 992 - kBallRadius + 1);
        EXPECT_GT(p.y, kBallRadius - 1);
        EXPECT_LT(p.y, 492 - kBallRadius + 1);
        EXPECT_LT(b2Dot(b->GetLinearVelocity(), c.velocity), 0) << "moving back into the table";
        // The first two cases share x = 250, so a ball left active could get in the way of the
        // next one.
        b->SetEnabled(false);
    }
}

TEST_F(PhysicsWorld, CushionEdgesInOutlineOrder)
{
    engine::Vec2 centres[6], outline[24];
    ShotGeometry::pocketShapes(outline, centres);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        b2Vec2 from, to;
        ASSERT_TRUE(physics->cushionEdge(i, from, to));
        EXPECT_NEAR(from.x * 32, outline[i].x, 1e-3f);
        EXPECT_NEAR(from.y * 32, outline[i].y, 1e-3f);
        // The index wraps, so edge 23 must run from point 23 back to point 0 and close the loop.
        EXPECT_NEAR(to.x * 32, outline[(i + 1) % 24].x, 1e-3f);
        EXPECT_NEAR(to.y * 32, outline[(i + 1) % 24].y, 1e-3f);
    }
    b2Vec2 a, b;
    // Valid indices are 0 to 23; one past the end and a negative one are refused by the return
    // value.
    EXPECT_FALSE(physics->cushionEdge(24, a, b));
    EXPECT_FALSE(physics->cushionEdge(-1, a, b));
}
