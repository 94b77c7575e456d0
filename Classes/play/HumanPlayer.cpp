/*
 * Prepares the cue stick, the aim and the shot controls for a human's turn. The stick is dressed
 * by one method, reached both from startTurn and from an event listener that the constructor hangs
 * on the stick. The destructor takes that listener out again, since its callback uses the player.
 */
#include "play/HumanPlayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "table/BallSprite.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/ShotController.h"
#include "table/Table.h"

using namespace engine;

namespace {
constexpr GameType kTutorial = 2;
constexpr TableSpecKey kChallengeTable = 1;

// Null when any link from the screen to the cue ball is missing.
CueStick* stickOf(GameScene* game)
{
    if (!game || !game->table || !game->table->cueBall) return nullptr;
    return game->table->cueBall->cueStick.get();
}
}  // namespace

HumanPlayer::HumanPlayer(GameScene* g) : Player(g)
{
    CueStick* stick = stickOf(g);
    // The listener needs a node to stand at, so the stick must exist before the player is made.
    if (!stick) return;
    cueListener = EventListenerCustom::create(TextTable::getText(event_cue_selection_changed), [this](EventCustom*) {
        if (GameUtils::g_shotRecord.shooter == this) showSelectedCue();
    });
    if (cueListener)
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(cueListener.get(), stick);
}

HumanPlayer::~HumanPlayer()
{
    // The stick may outlive the player (the screen deletes its mode first).
    if (cueListener) Director::getInstance()->getEventDispatcher()->removeEventListener(cueListener.get());
}

void HumanPlayer::showSelectedCue()
{
    if (CueStick* stick = stickOf(game)) stick->setCueById(GameUtils::g_selectedCueIndex);
}

void HumanPlayer::startTurn()
{
    showSelectedCue();
    ShotController& shot = *ShotController::getInstance();
    if (GameUtils::g_gameType != kTutorial) shot.aimAtNearestBall();
    shot.setTouchEnabled(true);
    // The empty test has to come first: front() on an empty list is undefined.
    if (GameUtils::g_tableSpecKey == kChallengeTable && !suggestions.empty()) {
        const ShotCandidate& first = suggestions.front();
        if (first.kind == kShotDirectPot && first.objectBall)
            if (auto* ball = dynamic_cast<BallSprite*>(first.objectBall)) ball->showMarker(true);
    }
    // The base turn starts last, with aim and controls already in place.
    Player::startTurn();
}
