#pragma once
// LevelMapScene: the level-select screen. The scrolling level map fills the
// screen under a back button (to the main menu, like the back key) and an
// options button. A tap on an unlocked level opens its introduction, whose
// play button starts the level on the game screen.
//
// Each build works out the levels unlocked since the map was last built
// (g_newlyUnlockedLevels), for the map to reveal. After a game the screen
// may be asked to focus a level (GameUtils::g_mapFocusLevel): the map
// centres it, every touch is held off while the reveal plays (1.9 s, or one
// frame when nothing was unlocked), and then its introduction opens.
//
// Level numbers are 0-based here; the placement hooks get them 1-based.

#include "ui/BaseScene.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class LevelMapNode;

class LevelMapScene : public BaseScene {
public:
    static engine::Scene* createScene();

    bool init() override;
    // The map is the background.
    void setBackground() override {}
    void goBack() override;

    void createMap();
    void showLevelDialog(int level);
    void onLevelTapped(int level);
    void onPlayLevel(int level);
    void onRevealDone(int level, engine::Node* blocker);
    void onExitButton();
    void onOptionsButton();

    LevelMapNode* map = nullptr;
};
