#pragma once
// What a player drives on the game screen it plays on: the table and the
// shot controls. The game screen hands one to each player it makes
// (Player::setControls); a player without one can plan, but moves and
// strikes nothing.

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
    // Cue-tip offset within the unit disc.
    virtual void setSpin(const engine::Vec2& spin) = 0;
    // Power 0..100, at once or rising.
    virtual void setForce(float power) = 0;
    virtual void tweenForce(float power, std::function<void()> done) = 0;
    virtual void shoot() = 0;
};
