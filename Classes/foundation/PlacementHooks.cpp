/*
 * Maps moments in the screens to interstitial requests, with no state of its own. A hook does
 * nothing, asks HostBridge::showInterstitial or, for a shown result, calls showInterstitialNow.
 * The one piece of shared state is HostBridge::g_hookSkipFlag, which onResultShown reads and
 * clears.
 */
#include "foundation/PlacementHooks.h"

#include "foundation/HostBridge.h"

bool PlacementHooks::onMenuEnter() { return true; }
void PlacementHooks::onMenuPlay() {}
void PlacementHooks::onMenuSettings() { HostBridge::showInterstitial(); }
void PlacementHooks::onMenuQuickGame() { HostBridge::showInterstitial(); }
void PlacementHooks::onMenuExtraA() { HostBridge::showInterstitial(); }
void PlacementHooks::onMenuExtraB() { HostBridge::showInterstitial(); }

void PlacementHooks::onLevelMapEnter() { HostBridge::showInterstitial(); }
void PlacementHooks::onLevelTapped(int) { HostBridge::showInterstitial(); }
void PlacementHooks::onLevelPlay(int) { HostBridge::showInterstitial(); }
void PlacementHooks::onLevelMapExit() { HostBridge::showInterstitial(); }
void PlacementHooks::onLevelMapOptions() { HostBridge::showInterstitial(); }
// Makes no request; the interstitial for a result comes from onResultShown.
void PlacementHooks::onLevelResult(int, bool, int) {}

bool PlacementHooks::onGameEnter() { return true; }
void PlacementHooks::onGameExit() {}
void PlacementHooks::onGameBack() { HostBridge::showInterstitial(); }
void PlacementHooks::onQuitMenuAction() { HostBridge::showInterstitial(); }
void PlacementHooks::onQuitMenuRestart() { HostBridge::showInterstitial(); }
void PlacementHooks::onQuitMenuExit() { HostBridge::showInterstitial(); }
void PlacementHooks::onGameOptions() { HostBridge::showInterstitial(); }

void PlacementHooks::onResultShown()
{
    if (HostBridge::g_hookSkipFlag) {
        // Clearing the flag limits the skip to one result; left set, it would suppress the
        // interstitial for later ones too.
        HostBridge::g_hookSkipFlag = false;
        return;
    }
    HostBridge::showInterstitialNow();
}
