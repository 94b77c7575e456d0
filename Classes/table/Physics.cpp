#include "table/Physics.h"

#include <cmath>

#include "foundation/GameUtils.h"
#include "table/BilliardContactListener.h"
#include "table/BodyTag.h"
#include "table/ShotGeometry.h"

using engine::Vec2;

namespace {

constexpr float kChainRadius = 0.01f;

}  // namespace

Physics::Physics()
{
    world = new b2World(b2Vec2(0, 0));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    contactListener = new BilliardContactListener();
    world->SetContactListener(contactListener);
}

Physics::~Physics()
{
    destroyTableBodies();
    delete world;
    delete contactListener;
}

void Physics::destroyTableBodies()
{
    for (b2Body* b = world->GetBodyList(); b;) {
        b2Body* next = b->GetNext();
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
    ShotGeometry::pocketShapes(outline, centres);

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
    fixture.filter.groupIndex = -1;
    cushionBody->CreateFixture(&fixture);

    // The pockets share the cushion's definition but for shape, category and sensor.
    b2CircleShape pocketShape;
    pocketShape.m_p.Set(0, 0);
    pocketShape.m_radius = (kPixelsPerMetre - GameUtils::g_tableSpec.ballRadius) / kPixelsPerMetre;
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
    def.bullet = true;
    def.linearDamping = 0.7f;
    def.angularDamping = 0.7f;
    b2Body* body = world->CreateBody(&def);

    b2CircleShape shape;
    shape.m_p.Set(0, 0);
    shape.m_radius = radiusMetres;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0;
    fixture.restitution = 0.9f;
    fixture.density = 1.0f / (b2_pi * radiusMetres * radiusMetres);
    fixture.isSensor = false;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
    ballBodies.push_back(body);
    return body;
}

float Physics::ballInertia()
{
    const float r = GameUtils::g_tableSpec.ballRadius;
    return 0.4f * r * r / 1024.0f;
}

void Physics::setCushionHitCallback(const std::function<void(BallSprite*)>& fn) { contactListener->onCushionHit = fn; }

void Physics::setBallHitCallback(const std::function<void(BallSprite*, BallSprite*)>& fn)
{
    contactListener->onBallBallHit = fn;
}

void Physics::setPocketedCallback(const std::function<void(BallSprite*, int)>& fn)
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
    chain->GetChildEdge(&edge, ((n - 2 - i) % n + n) % n);
    const b2Transform& xf = cushionBody->GetTransform();
    from = b2Mul(xf, edge.m_vertex2);
    to = b2Mul(xf, edge.m_vertex1);
    return true;
}
