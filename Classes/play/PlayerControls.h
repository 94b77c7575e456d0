#pragma once
// What a player drives on the game screen it plays on: the table and the
// shot controls. The game screen hands one to each player it makes
// (Player::setControls); a player without one can plan, but moves and
// strikes nothing. TableControls.h drives a bare table the same way.
//
// Angles are radians, counter-clockwise from the table area's +x axis.

#include <functional>

#include "engine/Math.h"

class Table;

class PlayerControls {
public:
    virtual ~PlayerControls() = default;

    // The table in play, or null.
    virtual Table* getTable() = 0;
    // Aim towards a point of the table area (table pixels), at once or turning.
    virtual void aimAt(const engine::Vec2& point) = 0;
    virtual void tweenAimAt(const engine::Vec2& point, std::function<void()> done) = 0;
    virtual float getAimAngle() = 0;
    virtual void setAimAngle(float angle) = 0;
    // At the nearest object ball on the table.
    virtual void aimAtNearestBall() = 0;
    // Cue-tip offset within the unit disc.
    virtual engine::Vec2 getSpin() = 0;
    virtual void setSpin(const engine::Vec2& spin) = 0;
    // Power 0..100, at once or rising.
    virtual void setForce(float power) = 0;
    virtual void tweenForce(float power, std::function<void()> done) = 0;
    virtual void shoot() = 0;
    // The player's own touch controls shown and working, or hidden and still
    // (while someone else, a computer, plays through these calls).
    virtual void setTouchEnabled(bool enabled) = 0;
};
