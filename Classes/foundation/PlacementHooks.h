#pragma once
// Where advertisements may appear. Screens call the hook of the moment
// (entering a screen, certain buttons, a result) and the hook alone decides:
// a throttled interstitial (HostBridge::showInterstitial), an immediate one,
// or nothing. Engine thread; integer arguments have no effect unless said.

class PlacementHooks {
public:
    // Main menu.
    static bool onMenuEnter();  // true; nothing else
    static void onMenuPlay();   // nothing
    static void onMenuSettings();
    static void onMenuQuickGame();
    static void onMenuExtraA();
    static void onMenuExtraB();

    // Level map.
    static void onLevelMapEnter();
    static void onLevelTapped(int level);
    static void onLevelPlay(int level);  // 1-based
    static void onLevelMapExit();
    static void onLevelMapOptions();
    // The result popup's actions (kind 0 exit, 1 continue, 2 retry): nothing.
    static void onLevelResult(int kind, bool won, int level);

    // Game screen.
    static bool onGameEnter();  // true; nothing else
    static void onGameExit();   // nothing
    static void onGameBack();
    static void onQuitMenuAction();
    static void onQuitMenuRestart();
    static void onQuitMenuExit();
    static void onGameOptions();
    // An immediate interstitial for every result, except the first one after
    // the player accepted the rating prompt (that one only clears the skip).
    static void onResultShown();
};
