#pragma once
// PlayerControls straight over a bare table, without the game screen's shot
// controls: the aim is held here and shown by the cue ball's stick and guide,
// the power as the stick's pull-back, and the strike is the stick's stroke
// onto the table. For a player to take a turn on a table of its own (tests,
// the developer's look at a computer turn).

#include "play/PlayerControls.h"

class TableControls : public PlayerControls {
public:
    static constexpr float kTweenSeconds = 0.24f;
    static constexpr float kTweenStep = 0.016f;

    // The table must outlive these controls.
    explicit TableControls(Table* table);
    ~TableControls() override;

    Table* getTable() override { return table; }
    void aimAt(const engine::Vec2& point) override;
    void tweenAimAt(const engine::Vec2& point, std::function<void()> done) override;
    float getAimAngle() override { return angle; }
    void setAimAngle(float angle) override;
    void aimAtNearestBall() override;
    engine::Vec2 getSpin() override { return spin; }
    // Clamped into the unit disc.
    void setSpin(const engine::Vec2& spin) override;
    // Clamped to 0..100 (NaN: 0).
    void setForce(float power) override;
    void tweenForce(float power, std::function<void()> done) override;
    // Nothing at power 0; else the stroke, whose hit strikes the table.
    void shoot() override;
    // The table's aiming touches and (in hand) the cue ball's drag; either
    // way the cue ball shows the stick and the guide.
    void setTouchEnabled(bool enabled) override;

    int shots = 0;  // strokes played

private:
    float angleTo(const engine::Vec2& point) const;

    Table* table;
    float angle = 0;
    float force = 0;
    engine::Vec2 spin;
};
