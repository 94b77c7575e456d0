// The game screen's popups, pause and the hand-over of a game's result.
#include "engine/Log.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/PlacementHooks.h"
#include "foundation/TextTable.h"
#include "play/GameMode.h"
#include "play/GameScene.h"
#include "play/Player.h"
#include "table/SpinPopup.h"
#include "table/Table.h"
#include "ui/PopupLayer.h"

using namespace engine;

// Written by showResult when a result comes up and read later by the three result handlers, long
// after that call has returned.
bool g_localPlayerWon = false;

namespace {

constexpr TableSpecKey kChallengeTable = 1;
// First argument of onLevelResult: tells the hook which way the player left the result popup.
constexpr int kResultExit = 0, kResultContinue = 1, kResultRetry = 2;

// The set is built at the first call, so installing factories works however early in start-up it
// happens.
GamePopupFactories& factories()
{
    static GamePopupFactories f;
    return f;
}

// False for null too, so showResult treats a match without a winner as one the local player did
// not win.
bool isHuman(const Player* p) { return p && p->getPlayerKind() == kPlayerHuman; }

// The level numbers the result hands on: the current one counted from 1,
// which is also the next level counted from 0.
int currentLevelPlusOne() { return GameUtils::g_currentLevel.get() + 1; }

}  // namespace

// Replaces the whole set at once. A popup that already exists is found by name before any factory
// is asked, so it keeps the callbacks it was made with.
void GameScene::setPopupFactories(GamePopupFactories f) { factories() = std::move(f); }

// The name is the key: the first call creates the popup and names it, and later calls find it by
// that name. The caller must expect null when creation fails.
SpinPopup* GameScene::getSpinPopup()
{
    const std::string name = TextTable::getText(text_spin_popup_name);
    // The cast also passes over a popup of that name with another type, and a new one is then
    // made.
    if (auto* found = dynamic_cast<SpinPopup*>(findPopup(name))) return found;
    SpinPopup* popup = SpinPopup::create();
    if (!popup) return nullptr;
    popup->setName(name);
    addPopup(popup);
    return popup;
}

// Gives null when no factory is installed or the factory returns nothing, so callers test the
// result before opening it.
PopupLayer* GameScene::getQuitPopup()
{
    const std::string name = TextTable::getText(text_quit_popup_name);
    if (PopupLayer* found = findPopup(name)) return found;
    if (!factories().quitPopup) {
        logMessage(LogLevel::Warning, "game screen: no in-game menu installed");
        return nullptr;
    }
    // The popup is the screen's child: it never outlives the screen its actions use.
    PopupLayer* popup = factories().quitPopup([] { PlacementHooks::onQuitMenuAction(); },
                                              [this] {
                                                  if (mode) mode->startMatch();
                                                  PlacementHooks::onQuitMenuRestart();
                                              },
                                              [this] {
                                                  PlacementHooks::onQuitMenuExit();
                                                  // The screen's own exit, not the C library's, which
                                                  // needs a status argument.
                                                  exit();
                                              });
    if (!popup) return nullptr;
    // Runs only for a newly made popup; one found by name already has these handlers.
    pauseWhileOpen(popup);
    popup->setName(name);
    addPopup(popup);
    return popup;
}

// Built like the quit popup, but without pauseWhileOpen, so opening it does not pause the table
// from here.
PopupLayer* GameScene::getResultPopup()
{
    const std::string name = TextTable::getText(text_result_popup_name);
    if (PopupLayer* found = findPopup(name)) return found;
    if (!factories().resultPopup) {
        logMessage(LogLevel::Warning, "game screen: no result popup installed");
        return nullptr;
    }
    PopupLayer* popup = factories().resultPopup([this] { onResultExit(); }, [this] { onResultRestart(); },
                                                [this] { onResultContinue(); });
    if (!popup) return nullptr;
    popup->setName(name);
    addPopup(popup);
    return popup;
}

// The hook is told before the screen is left, and only on the challenge table. With g_currentLevel
// at 4 it receives 5.
void GameScene::onResultExit()
{
    if (GameUtils::g_tableSpecKey == kChallengeTable)
        PlacementHooks::onLevelResult(kResultExit, g_localPlayerWon, currentLevelPlusOne());
    exit();
}

void GameScene::onResultRestart()
{
    if (GameUtils::g_tableSpecKey == kChallengeTable)
        PlacementHooks::onLevelResult(kResultRetry, g_localPlayerWon, currentLevelPlusOne());
    if (mode) mode->startMatch();
}

// Reports whatever the table is, unlike the two handlers above. The map's focus is set before the
// switch so that the new screen can find it: after level index 4 it is 5, the next level counted
// from 0.
void GameScene::onResultContinue()
{
    PlacementHooks::onLevelResult(kResultContinue, g_localPlayerWon, currentLevelPlusOne());
    GameUtils::g_mapFocusLevel = currentLevelPlusOne();
    switchScreen(ScreenId::LevelMap);
}

PopupLayer* GameScene::getModePopup()
{
    const std::string name = TextTable::getText(text_mode_popup_name);
    if (PopupLayer* found = findPopup(name)) return found;
    const auto& make = getPopupFactories().modePopup;
    if (!make) {
        logMessage(LogLevel::Warning, "game screen: no mode popup installed");
        return nullptr;
    }
    PopupLayer* popup = make();
    if (!popup) return nullptr;
    popup->setName(name);
    // Asks for the popup to be kept after closing, so the name lookup above can hand out the same
    // one again.
    popup->removeAfterClose = false;
    pauseWhileOpen(popup);
    addPopup(popup);
    return popup;
}

// Takes the base screen's popup and adds this screen's pausing. The handlers are simply set again
// on each call.
PopupLayer* GameScene::getExitPopup()
{
    PopupLayer* popup = BaseScene::getExitPopup();
    if (!popup) return nullptr;
    pauseWhileOpen(popup);
    // When the popup comes up over an open quit or result popup, it takes over that box's rest
    // position, so both boxes settle in the same place. The quit popup is asked first.
    const PopupLayer* under = openPopupNamed(text_quit_popup_name);
    if (!under) under = openPopupNamed(text_result_popup_name);
    if (under) popup->boxRestPosition = under->boxRestPosition;
    return popup;
}

PopupLayer* GameScene::getOptionsPopup()
{
    PopupLayer* popup = BaseScene::getOptionsPopup();
    // No null test is needed here, as pauseWhileOpen ignores null.
    pauseWhileOpen(popup);
    return popup;
}

// Overwrites both handlers, so anything set on onOpen or onClose earlier is lost. The lambdas hold
// this screen, which must therefore live as long as the popup can open or close.
void GameScene::pauseWhileOpen(PopupLayer* popup)
{
    if (!popup) return;
    popup->onOpen = [this] { pauseGame(); };
    popup->onClose = [this] { resumeGame(); };
}

// Null means either no such popup or one that is closed but still listed.
PopupLayer* GameScene::openPopupNamed(TextId name) const
{
    PopupLayer* popup = findPopup(TextTable::getText(name));
    return popup && !popup->closed ? popup : nullptr;
}

void GameScene::openExitPopup()
{
    // A request made while the quit or result popup is already up leaves the screen instead of
    // stacking another popup.
    if (openPopupNamed(text_quit_popup_name) || openPopupNamed(text_result_popup_name)) {
        goBack();
        return;
    }
    // The rating prompt is not in the popup list; it is found as a child.
    const auto* rating = dynamic_cast<PopupLayer*>(getChildByName(TextTable::getText(text_rating_popup_name)));
    // While the rating prompt is open the request is dropped.
    if (rating && !rating->closed) return;
    if (PopupLayer* quit = getQuitPopup()) quit->open();
}

void GameScene::goBack()
{
    switchScreen(GameUtils::g_gameType == kTutorialGame ? ScreenId::MainMenu : ScreenId::LevelMap);
}

void GameScene::pauseGame()
{
    if (table) table->pause();
}

void GameScene::resumeGame()
{
    if (table) table->resume();
}

void GameScene::result(Player* winner)
{
    // The score sent is the level number counted from 1, not the player's points: winning level
    // index 4 submits 5.
    if (isHuman(winner)) HostBridge::submitScore(currentLevelPlusOne(), kLeaderboardId);
    showResult(winner);
}

void GameScene::showResult(Player* winner)
{
    PopupLayer* popup = getResultPopup();
    if (!popup) {
        // No result to show: the next match, so the game goes on.
        if (mode) mode->startMatch();
        return;
    }
    // A result already on show stays: a second call changes neither the win flag nor the score.
    if (!popup->closed) return;
    g_localPlayerWon = isHuman(winner);
    if (g_localPlayerWon) {
        PlacementHooks::onResultShown();
        // The winner cannot be null here, since isHuman has already ruled that out.
        if (factories().setResult) factories().setResult(popup, true, winner->getScore(), winner->getStars());
    } else {
        // After a loss the popup shows the local player's own score, not the winner's, and no
        // stars. Without a mode or a local player the score is 0.
        const Player* local = mode ? mode->getLocalHumanPlayer() : nullptr;
        if (factories().setResult) factories().setResult(popup, false, local ? local->getScore() : 0, 0);
    }
    closePopups(true, false);
    popup->open();
    GameUtils::saveAllRecords();
}
