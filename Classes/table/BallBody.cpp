#include "table/BallBody.h"

#include <box2d/box2d.h>

#include "table/Physics.h"

using engine::Vec2;

namespace {

constexpr float kSleepSpeed = 0.1f;   // m/s
constexpr float kSpinDecay = 80.0f;   // per second
constexpr float kPocketSpeed = 2.0f;  // m/s along the old direction
constexpr float kPocketPush = 10.0f;  // impulse away from kPocketPushOrigin
constexpr float kStillSpeed = 1e-4f;  // below this a ball has no direction to keep
const Vec2 kPocketPushOrigin(535, 264);

}  // namespace

BallBody::BallBody(BallNumber number) : BodyTag(BodyType::Ball), ballNumber(number) {}

BallBody::~BallBody()
{
    if (physics) physics->removeBall(*this);
}

void BallBody::onFrameStepped(const engine::Vec3&) {}

void BallBody::onSunk() {}

void BallBody::onDropEnded() { takeOffTable(); }

void BallBody::frameStep(float dt)
{
    if (!body || !physics || !onTable) return;
    const b2Vec2 bv = body->GetLinearVelocity();
    const Vec2 v(bv.x, bv.y);
    if (v.length() < kSleepSpeed) {
        body->SetAwake(false);
        spin = Vec2(0, 0);
    }

    // The roll uses the velocity read above, also for a ball just put to sleep.
    const float rollScale = dt * Physics::kPixelsPerMetre / physics->getTableSpec().ballRadius;
    float aY = 0, aX = 0;
    if (spin == Vec2(0, 0)) {
        aY = v.x * rollScale;
        aX = v.y * rollScale;
    } else {
        if (spin.length() <= kSpinDecay * dt) {
            spin = Vec2(0, 0);
        } else {
            const Vec2 delta = spin.getNormalized() * (kSpinDecay * dt);
            spin -= delta;
            const float k = physics->ballInertia();
            body->SetAwake(true);
            body->ApplyLinearImpulseToCenter(b2Vec2(k * delta.x, k * delta.y), true);
        }
        if (spin.dot(v) > 0) {
            aY = spin.x * dt + v.x * rollScale;
            aX = spin.y * dt + v.y * rollScale;
        } else {
            aY = 1.5f * dt * spin.x;
            aX = 1.5f * dt * spin.y;
        }
    }
    onFrameStepped(engine::Vec3(aY, aX, -body->GetAngularVelocity() * dt));
}

void BallBody::startPocketing()
{
    setFilter(0x0001, 0x0002, 0);
    spin = spin * 0.2f;
    if (body) {
        // A ball at (near) rest has no direction to keep: it stays still and
        // the push below carries it in.
        const b2Vec2 v = body->GetLinearVelocity();
        const float speed = v.Length();
        if (speed > kStillSpeed) body->SetLinearVelocity((kPocketSpeed / speed) * v);
        else body->SetLinearVelocity(b2Vec2(0, 0));
        // Contacts with sensors begin before the step moves anything, so the
        // body is where the last frame step left it (and drew it).
        const b2Vec2 at = body->GetPosition();
        const Vec2 n = (Vec2(at.x * Physics::kPixelsPerMetre, at.y * Physics::kPixelsPerMetre) - kPocketPushOrigin)
                           .getNormalized();
        body->SetAwake(true);
        body->ApplyLinearImpulseToCenter(b2Vec2(kPocketPush * n.x, kPocketPush * n.y), true);
    }
    if (physics) physics->beginDrop(*this);
}

void BallBody::takeOffTable()
{
    onTable = false;
    if (body) {
        body->SetAngularVelocity(0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAwake(false);
    }
    setFilter(0x0001, 0x0000, 0);
}

void BallBody::putBackOnTable()
{
    if (physics) physics->endDrop(*this);
    if (body) {
        setFilter(0x0001, 0xFFFF, 0);
        body->SetAngularVelocity(0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAwake(false);
    }
    spin = Vec2(0, 0);
    onTable = true;
}

void BallBody::setBodyPosition(const Vec2& p)
{
    if (body)
        body->SetTransform(b2Vec2(p.x / Physics::kPixelsPerMetre, p.y / Physics::kPixelsPerMetre), body->GetAngle());
}

void BallBody::setFilter(uint16_t category, uint16_t mask, int16_t group)
{
    if (!body) return;
    b2Fixture* fixture = body->GetFixtureList();
    if (!fixture) return;
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    filter.groupIndex = group;
    fixture->SetFilterData(filter);
}
