/*
 * Turns Box2D's contact callbacks into game events. When a contact begins, the tags of its two
 * bodies choose between pocketing a ball, a cushion hit and a ball-to-ball click; after a contact
 * is solved, the cue ball's stored spin is fed back into its motion. Both paths find the ball
 * through its body's tag.
 */
#include "table/BilliardContactListener.h"

#include <algorithm>

#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "table/BallBody.h"
#include "table/BodyTag.h"
#include "table/Physics.h"

namespace {

// Null for an untagged body and for a tag that is not a BallBody, so callers test the result.
BallBody* ballOf(b2Body* body) { return dynamic_cast<BallBody*>(bodyTagOf(body)); }

}  // namespace

float BilliardContactListener::clickVolume(const b2Vec2& velocityA, const b2Vec2& velocityB)
{
    // Uses the full relative velocity, not just the part along the line of centres. A difference
    // of 63 gives 63 / 140 + 0.1 = 0.55; from 126 up the volume stays at 1.
    return std::min((velocityA - velocityB).Length() / 140.0f + 0.1f, 1.0f);
}

const char* BilliardContactListener::pocketSound(float speed)
{
    // The limits are exclusive and tested from the highest down: exactly 70 gives the fast sound,
    // exactly 50 the medium one.
    if (speed > 70) return sfx_pocket_hard;
    if (speed > 50) return sfx_pocket_fast;
    if (speed > 25) return sfx_pocket_medium;
    return sfx_pocket_soft;
}

void BilliardContactListener::BeginContact(b2Contact* contact)
{
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    BodyTag* tagA = bodyTagOf(bodyA);
    BodyTag* tagB = bodyTagOf(bodyB);
    if (!tagA || !tagB) return;
    const BodyType typeA = tagA->getBodyType();
    const BodyType typeB = tagB->getBodyType();

    if (typeB == BodyType::Ball && typeA == BodyType::Pocket) {
        if (auto* pocket = dynamic_cast<PocketTag*>(tagA)) pocketBall(bodyB, pocket->getPos());
        return;
    }
    if (typeA == BodyType::Ball && typeB == BodyType::Pocket) {
        if (auto* pocket = dynamic_cast<PocketTag*>(tagB)) pocketBall(bodyA, pocket->getPos());
        return;
    }
    if (typeA == BodyType::Cushion || typeB == BodyType::Cushion) {
        contact->SetFriction(contact->GetFixtureA()->GetFriction() + contact->GetFixtureB()->GetFriction());
        BallBody* ball = ballOf(typeA == BodyType::Ball ? bodyA : bodyB);
        if (ball && onCushionHit) onCushionHit(ball);
        return;
    }
    if (typeA == BodyType::Ball && typeB == BodyType::Ball) {
        GameUtils::playEffectThrottled(sfx_ball_click, false, 1, 0,
                                       clickVolume(bodyA->GetLinearVelocity(), bodyB->GetLinearVelocity()));
        // Both spins are read before either is written, so each ball gets its share of the other's
        // old value. With 10 and 0 the results are 8 and -2: the passed part changes sign, as
        // between two gears.
        const float wA = bodyA->GetAngularVelocity();
        const float wB = bodyB->GetAngularVelocity();
        if (bodyA->GetType() != b2_staticBody) bodyA->SetAngularVelocity(0.8f * wA - 0.2f * wB);
        if (bodyB->GetType() != b2_staticBody) bodyB->SetAngularVelocity(0.8f * wB - 0.2f * wA);
        BallBody* ballA = ballOf(bodyA);
        BallBody* ballB = ballOf(bodyB);
        if (ballA && ballB && onBallBallHit) onBallBallHit(ballA, ballB);
    }
}

void BilliardContactListener::pocketBall(b2Body* ballBody, int pocketIndex)
{
    // The speed is taken before startPocketing begins the drop.
    const float speed = ballBody->GetLinearVelocity().Length();
    GameUtils::playEffect(pocketSound(speed), false, 1, 0, 1);
    BallBody* ball = ballOf(ballBody);
    if (!ball) return;
    ball->startPocketing();
    if (onBallPocketed) onBallPocketed(ball, pocketIndex);
}

void BilliardContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
{
    if (impulse->normalImpulses[0] == 0 && impulse->tangentImpulses[0] == 0) return;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    BodyTag* tagA = bodyTagOf(bodyA);
    BodyTag* tagB = bodyTagOf(bodyB);
    if (!tagA || !tagB) return;
    if (tagA->getBodyType() == BodyType::Ball) applySpinImpulse(bodyA);
    if (tagB->getBodyType() == BodyType::Ball) applySpinImpulse(bodyB);
}

void BilliardContactListener::applySpinImpulse(b2Body* ballBody)
{
    BallBody* ball = ballOf(ballBody);
    if (!ball || ball->ballNumber != 0 || !ball->physics) return;
    const engine::Vec2 s = ball->spin;
    if (!(s.length() > engine::kFloatEpsilon)) return;
    // The spin halves at each solved contact. A length of 1 pushes with 0.5, 0.25 and 0.125; the
    // next half, 0.0625, is under 0.1, so the spin is cleared without a push.
    const engine::Vec2 half = s - s * 0.5f;
    if (half.length() < 0.1f) {
        ball->spin = engine::Vec2(0, 0);
        return;
    }
    if (ballBody->GetType() == b2_dynamicBody) {
        ballBody->SetAwake(true);
        const float k = ball->physics->ballInertia();
        ballBody->ApplyLinearImpulseToCenter(b2Vec2(k * half.x, k * half.y), true);
    }
    ball->spin = half;
}
