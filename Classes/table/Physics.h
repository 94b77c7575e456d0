#pragma once
// The shot simulation of one table: its Box2D world with no gravity, one
// static cushion body whose closed chain follows the whole cushion outline
// (pocket jaws included), six static pocket sensors, one dynamic body per
// ball, the contact rules, the strike, and the step that moves a shot on with
// its rest detection. A plain object: the Table node owns one and steps it once
// a frame; tests, benchmarks and checks of planned shots build and step their
// own. Everything is taken from the table specification it was made with.
//
// Units: Box2D works in metres, the table in table pixels; 32 pixels make a
// metre. A ball of radius R px has a body of radius R/32 m and mass 1.
//
// Collision filters (category / mask / group):
//   cushion  0xFFFF / 0xFFFF / -1   meets every ball, never a pocket
//   pocket   0x0001 / 0xFFFF / -1   sensor, radius (32 - R)/32 m, so a ball
//                                   touches it once its centre is within
//                                   32 px of the pocket centre
//   ball     0x0001 / 0xFFFF /  0   (dropping 0x0002 mask, hidden mask 0)
//
// Box2D 2.4 chains collide on one side only, the right-hand side of each
// edge. The outline from ShotGeometry runs counter-clockwise, so the loop is
// built from it in reverse: every edge then faces the inside of the table.
// cushionEdge() gives the edges back in the outline's own order.
//
// Stepping: one world step of dt with 10 velocity and 10 position iterations
// (the contact rules run inside), then the frame step of every ball whose body
// is awake, in the order the balls were added (a ball put to sleep by its own
// frame step still counts as moving in that step), then the drops into
// pockets, in the order they began. A shot rests at the first step in which no
// ball moved and none is dropping. Results depend only on the balls, their
// order, the strike and dt: the same shot gives the same numbers to the bit.
//
// Ownership: Physics owns the world (and so every body and fixture), the
// contact listener, the cushion's tag and the six pocket tags. Ball bodies
// carry their BallBody as user data, owned by whoever made the ball; they are
// made one per ball and are destroyed only with the ball or the world.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Math.h"
#include "foundation/GameUtils.h"

class BallBody;
class BilliardContactListener;

class Physics {
public:
    static constexpr float kPixelsPerMetre = 32.0f;
    static constexpr float kMetresPerPixel = 0.03125f;
    static constexpr int kVelocityIterations = 10;
    static constexpr int kPositionIterations = 10;
    // The table's step at the frame interval set at launch.
    static constexpr float kTimeStep = 1.0f / 60;

    explicit Physics(const TableSpec& spec);
    // Every ball loses its body and world pointer, then the world goes.
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Builds the cushion and the six pockets of the game's one table.
    // Called again, it first destroys every static body (and its tag); ball
    // bodies survive.
    void buildTable();
    // A ball body at the origin, in ballBodies; the caller sets its user data.
    b2Body* createBallBody(float radiusMetres);
    // Gives the ball a body of that radius with the ball as its user data,
    // and steps it from now on, after the balls added before it. A ball that
    // has a body keeps it.
    b2Body* addBall(BallBody& ball, float radiusMetres);

    // The strike: force 0..100 along the aim angle (radians), at the spin
    // offset in metres from the ball's centre (x to the right of the shot,
    // which gives side spin; y follow or draw, kept as the ball's roll spin).
    void strike(BallBody& cue, float force, float angle, const engine::Vec2& spinOffset);
    // One step (see above). True while the shot goes on.
    bool step(float dt = kTimeStep);
    // Steps until the shot rests, at most maxSteps; the steps taken, the
    // quiet last one included.
    int runToRest(int maxSteps, float dt = kTimeStep);

    // Moment of inertia of a solid ball of mass 1 and radius R/32 m: the
    // scale between roll spin and the push it gives.
    float ballInertia() const;
    const TableSpec& getTableSpec() const { return spec; }

    // Replace the contact listener's hooks.
    void setCushionHitCallback(const std::function<void(BallBody*)>& fn);
    void setBallHitCallback(const std::function<void(BallBody*, BallBody*)>& fn);
    void setPocketedCallback(const std::function<void(BallBody*, int)>& fn);

    // Cushion edge i (0..23) in metres, from outline vertex i to vertex i + 1
    // of ShotGeometry::pocketShapes; false before buildTable or for a bad i.
    bool cushionEdge(int i, b2Vec2& from, b2Vec2& to) const;

    std::unique_ptr<b2World> world;
    std::unique_ptr<BilliardContactListener> contactListener;
    b2Body* cushionBody = nullptr;
    std::vector<b2Body*> pocketBodies;  // in pocket order
    std::vector<b2Body*> ballBodies;    // in creation order
    std::vector<BallBody*> balls;       // in the order added

private:
    friend class BallBody;
    // The cushion and the pockets, with their tags.
    void destroyTableBodies();
    void removeBall(BallBody& ball);
    void beginDrop(BallBody& ball);
    void endDrop(BallBody& ball);
    void advanceDrops(float dt);

    TableSpec spec;
    std::vector<BallBody*> drops;  // in the order they began
    std::vector<BallBody*> dropsScratch;
    uint64_t stepCount = 0;
};
