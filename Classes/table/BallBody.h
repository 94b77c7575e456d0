#pragma once
// What the shot simulation knows of a ball: its Box2D body and the state the
// contact rules and the frame step read and write. A plain object without a
// node: the table's BallSprite is one and draws it; a check that needs only
// the physics (a test, a benchmark, a planned shot) uses it alone.
//
// A ball joins a simulation through Physics::addBall, which makes its body and
// stores the ball as the body's user data (a BodyTag of type Ball). When the
// simulation goes first, its balls lose their bodies; a ball that goes first
// takes its body out of the world.
//
// Frame step (Physics::step runs it after each world step for every ball whose
// body is awake): a ball slower than 0.1 m/s is put to sleep and loses its
// roll spin; otherwise the spin decays at 80 per second and the part lost
// pushes the ball along it (impulse k·Δ, k the moment of inertia of a solid
// ball of mass 1 and the table's radius). The picture's roll for the step
// goes to onFrameStepped.
//
// Drop into a pocket (startPocketing, from the contact rules): from then on
// the ball meets only the cushion; it keeps its direction at 2 m/s and is
// pushed away from (535, 264). After 0.07 s of simulated time it has sunk
// (onSunk), 0.5 s after that the drop ends (onDropEnded, which takes a plain
// ball off the table). Each wait counts from the step after the one in which
// it began, so a drop that begins inside a step has its first count in the next.
//
// Off the table (takeOffTable): still, asleep, meeting nothing, onTable false;
// the body stays where it was. putBackOnTable undoes that and any drop.

#include <cstdint>

#include "engine/Math.h"
#include "foundation/ShotRecord.h"
#include "table/BodyTag.h"

class b2Body;
class Physics;

// 0 the cue ball, 1..15 the object balls.
using BallNumber = int;

class BallBody : public BodyTag, public ShotBall {
public:
    explicit BallBody(BallNumber number = 1);
    ~BallBody() override;
    BallBody(const BallBody&) = delete;
    BallBody& operator=(const BallBody&) = delete;

    // The frame step of dt seconds (above); nothing without a body or off the table.
    void frameStep(float dt);
    // Starts the drop into a pocket.
    void startPocketing();
    bool isDropping() const { return dropPhase != DropPhase::None; }
    void takeOffTable();
    // Meeting everything again, still, asleep, without spin, onTable; a drop
    // in progress is cancelled.
    void putBackOnTable();
    // Moves the body to p (table pixels), keeping its angle; not from inside a step.
    void setBodyPosition(const engine::Vec2& p);
    void setFilter(uint16_t category, uint16_t mask, int16_t group);

    Physics* physics = nullptr;
    b2Body* body = nullptr;
    BallNumber ballNumber = 1;
    bool onTable = true;
    // Remaining roll spin, radians of roll per second: x about the picture's
    // vertical axis (rolling along x), y about its horizontal axis.
    engine::Vec2 spin;

protected:
    // The view's hooks; a plain ball has none. `roll` is the picture's turn
    // for this step: x about the vertical axis, y about the horizontal one,
    // z about the view axis (radians).
    virtual void onFrameStepped(const engine::Vec3& roll);
    virtual void onSunk();
    virtual void onDropEnded();

private:
    friend class Physics;
    enum class DropPhase { None, Entering, Sunk };
    DropPhase dropPhase = DropPhase::None;
    double dropClock = 0;        // seconds counted in the current phase
    uint64_t dropPhaseStep = 0;  // the simulation's step count when the phase began
};
