/*
 * Runs shots on a Box2D world that holds the table's static bodies and the balls. After
 * buildTable() and addBall(), a strike() gives the cue ball its impulse and roll spin, and step()
 * or runToRest() moves the shot on until nothing moves. A step runs the world first, then the
 * awake balls, then the drops, and the later parts rely on that order. Balls belong to their
 * makers, so this code and the balls point at each other and both links are cut together.
 */
#include "table/Physics.h"

#include <algorithm>
#include <cmath>

#include "table/BallBody.h"
#include "table/BilliardContactListener.h"
#include "table/BodyTag.h"
#include "table/ShotGeometry.h"

using engine::Vec2;

namespace {

constexpr float kChainRadius = 0.01f;
constexpr float kSinkDelay = 0.07f;  // s from the pocket entry until the ball has sunk
constexpr float kDropDelay = 0.5f;   // s from sinking until it leaves the table
// Step times add up with rounding; a wait counts as over within a microsecond.
constexpr double kDueTolerance = 1e-6;

}  // namespace

Physics::Physics(const TableSpec& tableSpec) : spec(tableSpec)
{
    world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    contactListener = std::make_unique<BilliardContactListener>();
    world->SetContactListener(contactListener.get());
}

Physics::~Physics()
{
    // The balls can outlive this object, so they must not keep pointers into a world about to be
    // freed.
    for (BallBody* b : balls) {
        b->body = nullptr;
        b->physics = nullptr;
        b->dropPhase = BallBody::DropPhase::None;
    }
    // The world frees its bodies but not their user data, so the tags have to be deleted while the
    // bodies can still be listed.
    destroyTableBodies();
    // The world holds a plain pointer to the listener, so it goes first.
    world.reset();
    contactListener.reset();
}

void Physics::destroyTableBodies()
{
    for (b2Body* b = world->GetBodyList(); b;) {
        // Read before DestroyBody, which frees b and its link to the next body.
        b2Body* next = b->GetNext();
        // Ball bodies are dynamic, so this test picks out the cushion and the pockets. The tag of
        // a ball body is the ball itself and must not be deleted here.
        if (b->GetType() == b2_staticBody) {
            delete bodyTagOf(b);
            world->DestroyBody(b);
        }
        b = next;
    }
    pocketBodies.clear();
    cushionBody = nullptr;
}

void Physics::buildTable()
{
    destroyTableBodies();

    Vec2 outline[ShotGeometry::kOutlineVertexCount];
    Vec2 centres[ShotGeometry::kPocketCount];
    ShotGeometry::pocketShapes(outline, centres, spec);

    b2BodyDef cushionDef;  // static, at the origin
    cushionBody = world->CreateBody(&cushionDef);
    setBodyTag(cushionBody, new BodyTag(BodyType::Cushion));

    // Reversed: the chain's solid side is the right of each edge.
    b2Vec2 loop[ShotGeometry::kOutlineVertexCount];
    for (int i = 0; i < ShotGeometry::kOutlineVertexCount; ++i) {
        const Vec2& v = outline[ShotGeometry::kOutlineVertexCount - 1 - i];
        loop[i].Set(v.x * kMetresPerPixel, v.y * kMetresPerPixel);
    }
    b2ChainShape chain;
    chain.CreateLoop(loop, ShotGeometry::kOutlineVertexCount);
    chain.m_radius = kChainRadius;

    b2FixtureDef fixture;
    fixture.shape = &chain;
    fixture.friction = 0.3f;
    fixture.restitution = 0.8f;
    fixture.density = 0;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 0xFFFF;
    fixture.filter.maskBits = 0xFFFF;
    // Two fixtures with the same negative group never collide in Box2D. Balls have group 0, so for
    // them the category and mask bits decide.
    fixture.filter.groupIndex = -1;
    // CreateFixture clones the shape, so the local chain and its vertices may go out of scope.
    cushionBody->CreateFixture(&fixture);

    // The pockets share the cushion's definition but for shape, category and sensor.
    b2CircleShape pocketShape;
    pocketShape.m_p.Set(0, 0);
    // With a ball radius of 16 px this is 0.5 m; the ball adds its own 0.5 m, so contact begins
    // with the centres 1 m, or 32 px, apart.
    pocketShape.m_radius = (kPixelsPerMetre - spec.ballRadius) / kPixelsPerMetre;
    fixture.shape = &pocketShape;
    fixture.filter.categoryBits = 0x0001;
    fixture.isSensor = true;
    for (int i = 0; i < ShotGeometry::kPocketCount; ++i) {
        b2BodyDef def;
        def.position.Set(centres[i].x * kMetresPerPixel, centres[i].y * kMetresPerPixel);
        b2Body* pocket = world->CreateBody(&def);
        pocket->CreateFixture(&fixture);
        setBodyTag(pocket, new PocketTag(i));
        pocketBodies.push_back(pocket);
    }
}

b2Body* Physics::createBallBody(float radiusMetres)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Continuous collision against other moving bodies too, so that two fast balls can't pass
    // through each other within one step.
    def.bullet = true;
    def.linearDamping = 0.7f;
    def.angularDamping = 0.7f;
    b2Body* body = world->CreateBody(&def);

    b2CircleShape shape;
    shape.m_p.Set(0, 0);
    shape.m_radius = radiusMetres;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    // Box2D's default mixing takes the root of the product of frictions and the larger
    // restitution, so a ball on the cushion starts from friction 0 and restitution 0.9.
    fixture.friction = 0;
    fixture.restitution = 0.9f;
    // Box2D takes density times area as the mass, so this makes it 1 whatever the radius.
    fixture.density = 1.0f / (b2_pi * radiusMetres * radiusMetres);
    fixture.isSensor = false;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
    ballBodies.push_back(body);
    return body;
}

b2Body* Physics::addBall(BallBody& ball, float radiusMetres)
{
    if (ball.body) return ball.body;
    // A ball moves between worlds only by being made again.
    if (ball.physics && ball.physics != this) ball.physics->removeBall(ball);
    ball.body = createBallBody(radiusMetres);
    ball.physics = this;
    setBodyTag(ball.body, &ball);
    balls.push_back(&ball);
    return ball.body;
}

void Physics::removeBall(BallBody& ball)
{
    // Taken off the drop list first, so that an advanceDrops() under way skips this ball.
    endDrop(ball);
    balls.erase(std::remove(balls.begin(), balls.end(), &ball), balls.end());
    if (b2Body* body = ball.body) {
        ballBodies.erase(std::remove(ballBodies.begin(), ballBodies.end(), body), ballBodies.end());
        setBodyTag(body, nullptr);
        // Box2D can't destroy a body during its own step. Removed from a contact hook, the ball
        // leaves its body in the world, without a tag, until the world goes.
        if (!world->IsLocked()) world->DestroyBody(body);
    }
    ball.body = nullptr;
    ball.physics = nullptr;
}

void Physics::strike(BallBody& cue, float force, float angle, const Vec2& s)
{
    b2Body* body = cue.body;
    if (!body) return;
    const Vec2 dir(std::cos(angle), std::sin(angle));
    // Points to the right of the shot: at angle 0 the shot runs along +x and this along -y. An
    // impulse applied there also turns the body counter-clockwise.
    const Vec2 side = Vec2(std::sin(angle), -std::cos(angle)) * s.x;
    body->SetAwake(true);
    const b2Vec2 centre = body->GetWorldCenter();
    body->ApplyLinearImpulse(b2Vec2(force * dir.x, force * dir.y), b2Vec2(centre.x + side.x, centre.y + side.y), true);
    // Replaces any earlier roll spin. It works out as 80 * force * s.y / R: force 50, s.y 0.1 and
    // R 16 give 25.
    cue.spin = dir * (force * (spec.ballRadius * s.y / kPixelsPerMetre) / ballInertia());
}

bool Physics::step(float dt)
{
    // Raised before the world step, so that a drop begun by a contact in this step carries this
    // step's number and its clock starts only with the next one.
    ++stepCount;
    world->Step(dt, kVelocityIterations, kPositionIterations);
    bool moving = false;
    // Walked by index with the size read again each time, so a change of the list in a frame step
    // leaves no stale iterator.
    for (size_t i = 0; i < balls.size(); ++i) {
        BallBody* b = balls[i];
        if (!b->body || !b->body->IsAwake()) continue;
        b->frameStep(dt);
        moving = true;
    }
    if (!drops.empty()) {
        // Set before the drops advance, so the step that ends the last drop still counts as
        // moving.
        moving = true;
        advanceDrops(dt);
    }
    return moving;
}

// A result equal to maxSteps doesn't tell whether the shot came to rest in the last step or was
// cut off.
int Physics::runToRest(int maxSteps, float dt)
{
    int n = 0;
    while (n < maxSteps) {
        ++n;
        if (!step(dt)) break;
    }
    return n;
}

void Physics::beginDrop(BallBody& ball)
{
    // A ball already dropping keeps its place in the list and only starts its wait again.
    if (!ball.isDropping()) drops.push_back(&ball);
    ball.dropPhase = BallBody::DropPhase::Entering;
    ball.dropClock = 0;
    ball.dropPhaseStep = stepCount;
}

void Physics::endDrop(BallBody& ball)
{
    ball.dropPhase = BallBody::DropPhase::None;
    drops.erase(std::remove(drops.begin(), drops.end(), &ball), drops.end());
}

void Physics::advanceDrops(float dt)
{
    // A hook may end or cancel other drops: walk a copy, skipping those gone.
    dropsScratch.assign(drops.begin(), drops.end());
    for (BallBody* b : dropsScratch) {
        // Compares pointers only, so a ball removed by an earlier hook is never read.
        if (std::find(drops.begin(), drops.end(), b) == drops.end()) continue;
        if (b->dropPhaseStep == stepCount) continue;
        b->dropClock += dt;
        const bool entering = b->dropPhase == BallBody::DropPhase::Entering;
        // With steps of 1/60 s a ball sinks on the fifth step after its entry (5/60 = 0.083, 4/60
        // = 0.067) and leaves on the thirtieth after that, where the tolerance absorbs the
        // rounding.
        if (b->dropClock + kDueTolerance < (entering ? kSinkDelay : kDropDelay)) continue;
        if (entering) {
            b->dropPhase = BallBody::DropPhase::Sunk;
            b->dropClock = 0;
            b->dropPhaseStep = stepCount;
            // The new phase is stored before the hook runs and b isn't touched after it, so the
            // hook may end this drop or start it again.
            b->onSunk();
        } else {
            endDrop(*b);
            b->onDropEnded();
        }
    }
}

float Physics::ballInertia() const
{
    const float r = spec.ballRadius;
    // 0.4 * r * r with r = R/32: R 16 gives 0.1. Box2D's own inertia for the body, which side spin
    // uses, is that of a flat disc, 0.5 * r * r.
    return 0.4f * r * r / 1024.0f;
}

void Physics::setCushionHitCallback(const std::function<void(BallBody*)>& fn) { contactListener->onCushionHit = fn; }

void Physics::setBallHitCallback(const std::function<void(BallBody*, BallBody*)>& fn)
{
    contactListener->onBallBallHit = fn;
}

void Physics::setPocketedCallback(const std::function<void(BallBody*, int)>& fn)
{
    contactListener->onBallPocketed = fn;
}

bool Physics::cushionEdge(int i, b2Vec2& from, b2Vec2& to) const
{
    constexpr int n = ShotGeometry::kOutlineVertexCount;
    if (!cushionBody || i < 0 || i >= n) return false;
    const b2Fixture* f = cushionBody->GetFixtureList();
    if (!f || f->GetType() != b2Shape::e_chain) return false;
    const auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
    if (chain->GetChildCount() != n) return false;
    // Loop vertex k is outline vertex n-1-k, so child edge n-2-i (mod n) runs
    // from outline vertex i+1 to vertex i.
    b2EdgeShape edge;
    // With n = 24, edge 0 is child 22, from outline vertex 1 to 0. Edge 23 gives -1, which C++
    // leaves negative under %, so n is added to reach the closing child 23.
    chain->GetChildEdge(&edge, ((n - 2 - i) % n + n) % n);
    const b2Transform& xf = cushionBody->GetTransform();
    // The child runs against the outline, so its ends are swapped.
    from = b2Mul(xf, edge.m_vertex2);
    to = b2Mul(xf, edge.m_vertex1);
    return true;
}
