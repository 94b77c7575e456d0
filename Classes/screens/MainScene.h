#pragma once
// MainScene: the main menu, shown after the launch and when the level map
// goes back. Kind MainMenu.
//
// On every entry it asks PlacementHooks::onMenuEnter, then gets and slides in
// its four pieces; each getter gives the child it made before, so entering
// again adds nothing:
//   - the logo (text 576) with its turning ball, from the top;
//   - the settings button (471), from the right, opening the drop-down;
//   - the top-left button (582), from the left; it does nothing yet;
//   - Play (627), from the bottom, with a glow behind it and a pulse every
//     2.0 s (the first 0.02 s after it is made).
// Play starts the tutorial while the stored first-run flag is set (clearing
// it), and opens the level map afterwards.
//
// Back key (the screen base's, for this kind): closes the topmost popup that
// allows it; with none, the exit request to the host. The exit-request event
// (text 45) opens the exit confirmation, whose Yes calls the host's
// configured method.
//
// The settings drop-down (MainSceneSettings.cpp) is no popup: a transparent
// full-screen layer (text 619 while open) under the buttons, with the music
// and sound switches on a panel hanging from the settings button; a tap
// anywhere else on it closes it. The switches turn music and sound off, or
// on at volume 0.5.
//
// Engine thread only.

#include "foundation/GameUtils.h"
#include "ui/BaseScene.h"

namespace engine {
class Scene;
}

class EffectButton;
class SlidingNode;

class MainScene : public BaseScene {
public:
    static constexpr float kButtonSlide = 0.3f;
    static constexpr float kPulseDelay = 0.02f;
    static constexpr float kPulseInterval = 2.0f;
    static constexpr float kMenuFade = 0.3f;
    static constexpr float kSwitchedOnVolume = 0.5f;

    // A new scene holding the main menu; null when it cannot be made (the
    // loading screen then shows nothing new rather than an empty scene).
    static engine::Scene* createScene();
    // The one way the menu starts a game: the globals, then the game screen.
    static void startGame(GameType type, TableSpecKey key, SkillLevel skill);
    // The tutorial: game type 2, table key 0, skill level 2.
    static void startTutorial();

    bool init() override;
    void onEnter() override;

    SlidingNode* getLogo();
    EffectButton* getSettingsButton();
    EffectButton* getTopLeftButton();
    EffectButton* getPlayButton();

    void onSettingsButton();
    void pulsePlayButton();
    void onPlay();

    // --- Settings drop-down (MainSceneSettings.cpp) ---
    void toggleSettingsMenu();
    // Takes the layer out of lookup at once, so the next toggle builds a new
    // one while this one fades out and goes.
    void closeSettingsMenu(engine::Node* layout, float seconds);
    void onMusicToggle(EffectButton* toggle);
    void onSoundToggle(EffectButton* toggle);
};
