#pragma once
// StandInScreen: the smallest screen that shows a change of screen arrived,
// for the level map and the game screen until their own screens exist. It
// names itself in large letters and has one button to the next screen (map
// -> game -> map); the back key leaves it by its kind as the real screen
// would: the map goes back to the menu, the game asks first with the exit
// confirmation and then goes back to the map.

#include "ui/BaseScene.h"

namespace engine {
class Scene;
}

class StandInScreen : public BaseScene {
public:
    // A new scene holding the stand-in of that kind (map or game; any other
    // kind gives the map's).
    static engine::Scene* createScene(ScreenKind kind);

    bool init(ScreenKind standInKind);
    using BaseScene::init;
    void goBack() override;

    // The stand-in button's node name.
    static constexpr const char* kButtonName = "stand_in_next";
};
