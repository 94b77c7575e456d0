#pragma once
// The contact rules of the table's world, called by Box2D inside each step.
//
// BeginContact, by the kinds of the two bodies:
//   ball + pocket   the pocket sound by the ball's speed, the ball starts
//                   dropping, onBallPocketed(ball, pocket index)
//   ball + cushion  the contact's friction becomes the sum of both fixtures'
//                   (0.3; Box2D's own mixing would give 0), onCushionHit(ball)
//   ball + ball     a click as loud as the impact, 20% of each ball's side
//                   spin passes to the other, onBallBallHit(ball A, ball B)
// PostSolve: each solved contact of the cue ball with a non-zero first
// impulse turns half of its remaining roll spin into a push along the spin
// (follow and draw), until less than 0.1 is left.
//
// A ball is its body's BallBody user data; a body without a tag is ignored.
// The hooks are called only when set; they run inside the step, so they must
// not create or destroy bodies.

#include <functional>

#include <box2d/box2d.h>

class BallBody;

class BilliardContactListener : public b2ContactListener {
public:
    BilliardContactListener() = default;
    ~BilliardContactListener() override = default;

    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void pocketBall(b2Body* ballBody, int pocketIndex);
    void applySpinImpulse(b2Body* ballBody);

    // Click volume of two balls meeting with these velocities (m/s).
    static float clickVolume(const b2Vec2& velocityA, const b2Vec2& velocityB);
    // The pocket sound for a ball entering at this speed (m/s).
    static const char* pocketSound(float speed);

    std::function<void(BallBody*)> onCushionHit;
    std::function<void(BallBody*, BallBody*)> onBallBallHit;
    std::function<void(BallBody*, int)> onBallPocketed;
};
