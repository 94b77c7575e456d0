#pragma once
// The local human of the game modes (kind 1): at the start of each turn the
// cue ball's stick shows the selected cue, the aim goes to the nearest
// object ball (not in the tutorial) and the shot controls come back.

#include "play/Player.h"

class HumanPlayer : public Player {
public:
    explicit HumanPlayer(GameScene* game) : Player(game) {}

    void startTurn() override;
    int getPlayerKind() const override { return kPlayerHuman; }
};
