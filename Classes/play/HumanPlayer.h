#pragma once
// The local human of the level challenge and the game-mode base (kind 1).
// At the start of each turn the cue ball's stick shows the selected cue, the
// aim goes to the nearest object ball (not in the tutorial) and the shot
// controls come back; in the level challenge the ball of the first
// suggestion pulses when that suggestion is a direct pot.
//
// While this player is the shooter, the cue-selection event (text 735) puts
// the selected cue on the stick again, for whoever changes the cue during a
// turn. The listener stands at the stick's place in the scene graph and goes
// with the player.

#include "engine/RefPtr.h"
#include "play/Player.h"

namespace engine {
class EventListenerCustom;
}

class HumanPlayer : public Player {
public:
    explicit HumanPlayer(GameScene* game);
    ~HumanPlayer() override;

    void startTurn() override;
    int getPlayerKind() const override { return kPlayerHuman; }

private:
    void showSelectedCue();

    engine::RefPtr<engine::EventListenerCustom> cueListener;
};
