#pragma once
// The game screen, on which every game is played: a screen (ScreenKind 4)
// that owns the table, the shot controls (power meter and its mirror gauge,
// fine-aim wheel, spin button and popup, target-ball preview), the HUD slot,
// the pocketed-ball tray, the two top buttons and exactly one game mode,
// chosen by g_gameType when the screen is made. The loading screen makes it
// for ScreenId 2 or 3; it is left only through BaseScene::switchScreen.
//
// Creation, in order: the host's banner shown; the screen base (fitted to
// the visible area above the banner, the game background); the game mode;
// the widgets (buildUi); the shot controller bound to them; the vertical
// layout and the screen's layout; the relayout listener; the placement hook;
// the first match. Going, in order: the banner hidden, the mode deleted
// (with its players), every prompt and toast cleared, the placement hook,
// the base. The shot controller lets go of the screen's parts when the
// screen leaves the running scene or goes.
//
// Game types: 0 the level challenge (table key 1, ChallengeMode.h), 1 the
// level editor (key 2; its mode comes from the editor through
// GameModeFactory.h, else the base mode GameMode.h), 2 the tutorial (the key
// as the caller set it, TutorialMode.h). The key is set before the mode and
// the table exist, since both read it. Any other game type makes no screen
// (logged): createScene gives null.
//
// Layout (GameSceneLayout.cpp): with room to spare, the tray lies below the
// table, the table above it and the HUD on top, each a third of the spare
// height apart; otherwise the table and HUD share one scale that fits the
// height, the table stands on the bottom edge and the tray stands upright
// against its left edge. The shot controls stand in two side columns, tall
// control below and small one above: wheel and spin button on one side,
// power meter and target preview on the other, swapped by the stored
// handedness setting; the mirror gauge lies on the table's top edge on the
// power meter's side. They move at once on the relayout event (text 457).
//
// Popups (GameScenePopups.cpp), one of each, made on first use, kept and
// found again by name: the in-game menu (quit popup), the result, the spin
// popup, the exit confirmation and the options. The in-game menu, the exit
// confirmation and the options pause the game while open. The back key or
// back button with no popup to close opens the in-game menu; while the menu
// or the result is open, leaving goes straight back (the main menu after
// the tutorial, else the level map). A game's end (result) shows the result
// once: a human winner's score and stars, else the local human's score and
// no star; other back-closable popups close, and the changed records are
// written. The in-game menu and the result belong to the screens above:
// their factories are installed at start-up (setPopupFactories). Without
// them there is no menu, and an ended game starts the next match at once.
//
// Engine thread only.

#include <functional>

#include "engine/Math.h"
#include "foundation/GameUtils.h"
#include "foundation/TextIds.h"
#include "play/PlayerControls.h"
#include "ui/BaseScene.h"

namespace engine {
class Scene;
}

class BallTrayNode;
class EffectButton;
class FineAimWheel;
class GameMode;
class Player;
class PowerMeter;
class SpinButton;
class SpinPopup;
class Table;
class TargetBallNode;

// The vertical layout of the game screen (computeVerticalLayout).
extern float g_layoutGap;     // spare gap; not above 0: the compact layout
extern float g_tableBottomY;  // y of the table's bottom edge
extern float g_tableScale;
extern float g_hudScale;
extern float g_hudCenterY;   // also the top buttons' y
extern float g_trayCenterY;  // the tray's y in the roomy layout

// Whether the last result shown was a win of the local human player.
extern bool g_localPlayerWon;

// The game screen's popups that the screens above make; each factory gives
// an unnamed, unregistered popup whose buttons run the given actions.
struct GamePopupFactories {
    using Action = std::function<void()>;
    std::function<PopupLayer*(Action resume, Action restart, Action leave)> quitPopup;
    std::function<PopupLayer*(Action exit, Action restart, Action cont)> resultPopup;
    // Gives a result popup the end of a game to show at its next opening.
    std::function<void(PopupLayer* result, bool won, int score, int stars)> setResult;
};

class GameScene : public BaseScene, public PlayerControls {
public:
    // The leaderboard a won level's number goes to.
    static constexpr const char* kLeaderboardId = "QuilvaneOfflineLevelRanking";

    // Installing again replaces them; empty factories remove them.
    static void setPopupFactories(GamePopupFactories factories);

    static constexpr float kHudWidth = 1010;
    static constexpr float kHudHeight = 100;
    static constexpr float kPreviewRadius = 36;
    // The game types of g_gameType.
    static constexpr GameType kChallengeGame = 0;
    static constexpr GameType kEditorGame = 1;
    static constexpr GameType kTutorialGame = 2;

    // A new scene holding one game screen (both tagged with one random
    // number), or null when the screen cannot be made.
    static engine::Scene* createScene();

    GameScene() = default;
    ~GameScene() override;

    bool init() override;
    void onExit() override;

    // Stands above the host's banner: g_visibleSize loses the banner's height.
    void fitToVisibleSize() override;
    // The game background (sprite frame text 478).
    void setBackground() override;
    using BaseScene::setBackground;
    // The base's exit confirmation and options, pausing the game while open;
    // the confirmation leaves by goBack and stands where the open in-game
    // menu's box (else the open result's) stands.
    PopupLayer* getExitPopup() override;
    PopupLayer* getOptionsPopup() override;
    // With the in-game menu and the result closed: opens the menu, unless an
    // open rating prompt (a child named text 52) is in the way. With either
    // open: goBack.
    void openExitPopup() override;
    // The main menu after the tutorial, else the level map.
    void goBack() override;

    // Makes `mode` for g_gameType; false (logged, no mode) for an unknown type.
    bool createGameMode();
    // When set, makes the mode of every game screen instead (tests play the
    // base mode through it); the table key still follows g_gameType.
    static std::function<GameMode*(GameScene*)> modeFactory;
    // Every widget; false when the table cannot be made.
    bool buildUi();
    void computeVerticalLayout();
    void layoutScreen();
    void layoutControls();
    void initEventListeners();
    // The panel becomes the HUD's only child, centred in it (named text 473).
    // The HUD is a kHudWidth x kHudHeight slot over the table, between the
    // two top buttons and scaled with the table; a mode's panel is drawn for
    // that box (the kit's hud_panel.png is its frame).
    void setHudContent(engine::Node* panel);

    // The spin popup of this screen (name text 477), made and registered on
    // first use; null when it cannot be made.
    SpinPopup* getSpinPopup();
    // The panel that explains the game type (name text 476), from the
    // screens' factory, made and registered on first use and kept after it
    // closes; the game pauses while it is open. Null when it cannot be made.
    PopupLayer* getModePopup();
    // The in-game menu (name text 474): resume; restart (a new match); leave
    // (exit, which finds the menu open and goes back). Pauses while open.
    // Null when no factory is installed or it cannot be made.
    PopupLayer* getQuitPopup();
    // The result (name text 475): exit (back to the map or menu), restart (a
    // new match), continue (the map, focused on the next level). Null as above.
    PopupLayer* getResultPopup();
    // The table (its world step, actions, timers and touches) stops while a
    // popup is open and goes on when it closes. The balls' own timers, the
    // cue's stroke, the tray and the power tween are not the table's and go
    // on. (The screen has no step of its own to stop.)
    void pauseGame();
    void resumeGame();
    // The end of a game with its winner (null: lost): a human winner's level
    // number goes to the leaderboard, then showResult.
    void result(Player* winner);
    // Only while the result is closed: fills and opens it (see above).
    void showResult(Player* winner);

    // What the players drive: this screen's table, and the shot controller.
    Table* getTable() override { return table; }
    void aimAt(const engine::Vec2& point) override;
    void tweenAimAt(const engine::Vec2& point, std::function<void()> done) override;
    float getAimAngle() override;
    void setAimAngle(float angle) override;
    void aimAtNearestBall() override;
    engine::Vec2 getSpin() override;
    void setSpin(const engine::Vec2& spin) override;
    void setForce(float power) override;
    void tweenForce(float power, std::function<void()> done) override;
    void shoot() override;
    void setTouchEnabled(bool enabled) override;

    Table* table = nullptr;
    FineAimWheel* fineAimWheel = nullptr;
    PowerMeter* powerMeter = nullptr;
    engine::Node* hudNode = nullptr;
    EffectButton* backButton = nullptr;
    EffectButton* optionsButton = nullptr;
    SpinButton* spinButton = nullptr;
    BallTrayNode* ballTray = nullptr;
    TargetBallNode* targetBallNode = nullptr;
    engine::Node* mirrorGauge = nullptr;
    GameMode* mode = nullptr;  // owned

private:
    void bindShotController();
    void pauseWhileOpen(PopupLayer* popup);
    // The registered popup of that name when it is open, else null.
    PopupLayer* openPopupNamed(TextId name) const;
    void onResultExit();
    void onResultRestart();
    void onResultContinue();
    void buildTopButtons();
    void layoutTray();
};
