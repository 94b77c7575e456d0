#pragma once
// StandInScreen: the smallest screen that shows a change of screen arrived,
// for the level map until its own screen exists. It names itself in large
// letters and has one button to the game screen; the back key leaves it as
// the real map would, back to the menu.

#include "ui/BaseScene.h"

namespace engine {
class Scene;
}

class StandInScreen : public BaseScene {
public:
    // A new scene holding the stand-in of that kind (the map; any other kind
    // gives the map's).
    static engine::Scene* createScene(ScreenKind kind);

    bool init(ScreenKind standInKind);
    using BaseScene::init;
    void goBack() override;

    // The stand-in button's node name.
    static constexpr const char* kButtonName = "stand_in_next";
};
