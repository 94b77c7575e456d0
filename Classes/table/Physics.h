#pragma once
// The Box2D world of one table: no gravity, one static cushion body whose
// closed chain follows the whole cushion outline (pocket jaws included), six
// static pocket sensors, and one dynamic body per ball.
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
// Ownership: Physics owns the world (and so every body and fixture), the
// contact listener, the cushion's tag and the six pocket tags. Ball bodies
// carry their BallSprite (a BodyTag) as user data, owned by the scene graph;
// they are made one per ball and never destroyed one by one.

#include <functional>
#include <vector>

#include <box2d/box2d.h>

class BallSprite;
class BilliardContactListener;

class Physics {
public:
    static constexpr float kPixelsPerMetre = 32.0f;
    static constexpr float kMetresPerPixel = 0.03125f;
    static constexpr int kVelocityIterations = 10;
    static constexpr int kPositionIterations = 10;

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Builds the cushion and the six pockets from g_tableSpec's table size.
    // Called again, it first destroys every static body (and its tag); ball
    // bodies survive.
    void buildTable();
    // A ball body at the origin; the caller sets its user data to the ball.
    b2Body* createBallBody(float radiusMetres);
    // Moment of inertia of a solid ball of mass 1 and g_tableSpec's radius
    // R/32 m: the scale between roll spin and the push it gives.
    static float ballInertia();

    // Replace the contact listener's hooks.
    void setCushionHitCallback(const std::function<void(BallSprite*)>& fn);
    void setBallHitCallback(const std::function<void(BallSprite*, BallSprite*)>& fn);
    void setPocketedCallback(const std::function<void(BallSprite*, int)>& fn);

    // Cushion edge i (0..23) in metres, from outline vertex i to vertex i + 1
    // of ShotGeometry::pocketShapes; false before buildTable or for a bad i.
    bool cushionEdge(int i, b2Vec2& from, b2Vec2& to) const;

    b2World* world = nullptr;
    BilliardContactListener* contactListener = nullptr;
    b2Body* cushionBody = nullptr;
    std::vector<b2Body*> pocketBodies;  // in pocket order
    std::vector<b2Body*> ballBodies;    // in creation order

private:
    // The cushion and the pockets, with their tags.
    void destroyTableBodies();
};
