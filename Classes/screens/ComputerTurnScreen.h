#pragma once
// ComputerTurnScreen: a developer's screen on which the skilled computer
// player plays turn after turn on a racked table, for a person (or a flow's
// screenshots) to watch the timed turn: the table fills the screen, the
// first turn is a break, and after each shot has come to rest the next turn
// follows 1 s later; a table without object balls, or with the cue ball
// pocketed, is racked again. Nothing of the game leads here: the scripted
// step `computer-turn [SEED]` (DeveloperScriptSteps.h) opens it. The back key
// returns to the main menu.

#include <memory>
#include <vector>

#include "ui/BaseScene.h"

namespace engine {
class Scene;
}

class BallSprite;
class SkilledComputerPlayer;
class Table;
class TableControls;

class ComputerTurnScreen : public BaseScene {
public:
    static constexpr float kNextTurnDelay = 1.0f;

    // A new scene holding the screen; null when it cannot be made.
    static engine::Scene* createScene();

    ComputerTurnScreen();
    ~ComputerTurnScreen() override;

    bool init() override;
    void onEnter() override;
    void exit() override;

    // The turn of a new planner over the table as it is.
    void startTurn(bool breakShot);

    Table* table = nullptr;
    std::vector<BallSprite*> objectBalls;
    std::unique_ptr<TableControls> controls;
    std::unique_ptr<SkilledComputerPlayer> player;

private:
    void rack();
    void onShotDone();
};
