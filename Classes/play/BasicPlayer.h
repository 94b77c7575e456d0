#pragma once
// The local human of the tutorial and the level editor (kind 1). Its turn
// shows the selected cue on the stick, takes the cue-ball drag away and puts
// the cue ball in aiming mode; it neither aims nor hands over the controls,
// which those modes do themselves.

#include "play/Player.h"

class BasicPlayer : public Player {
public:
    explicit BasicPlayer(GameScene* game) : Player(game) {}

    void startTurn() override;
    int getPlayerKind() const override { return kPlayerHuman; }
};
