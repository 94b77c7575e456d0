/*
 * Runs a match from the rack to the result: it prepares table and players, hands out turns, and
 * turns the outcome of a shot into another turn or a win. A restart sets everything up and setTurn
 * then begins play; after a shot, judgeShot reads the global shot record, updates the streak and,
 * unless the match is won, wipes the record and calls setTurn again. Computer players read the
 * same record, so its flags have to be used before resetShotRecord clears them. The setup here has
 * one human who is their own opponent.
 */
#include "play/GameMode.h"

#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/LayoutLoader.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "play/HumanPlayer.h"
#include "table/CueBallSprite.h"
#include "table/ShotController.h"
#include "table/Table.h"
#include "ui/NoticeManager.h"

using namespace engine;

namespace {

constexpr int kBannerZ = 100;
constexpr float kToastSeconds = 2;
constexpr float kJitter = 0.09f;

// The rack by column (apex first), each column from its lowest ball up.
constexpr int kRackColumns[5][5] = {
    {7}, {9, 4}, {3, 8, 13}, {12, 1, 11, 2}, {6, 15, 10, 5, 14},
};

ShotRecord& record() { return GameUtils::g_shotRecord; }
ShotController& shot() { return *ShotController::getInstance(); }

// C library random in [-1, 1).
float randomSigned() { return 2 * (static_cast<float>(std::rand()) / 2147483648.0f) - 1; }

void toast(TextId textNumber)
{
    NoticeManager::showToast(TextTable::getText(textNumber), Color3B::WHITE, kToastSeconds, true);
}
}  // namespace

GameMode::GameMode(GameScene* s) : scene(s) {}

GameMode::~GameMode()
{
    // Each listener was retained in addModeListener, so it is released here even if the dispatcher
    // has already dropped it.
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    for (EventListenerCustom* listener : modeListeners) {
        if (listener->isRegistered()) events->removeEventListener(listener);
        listener->release();
    }
    delete player1;
    delete player2;
    // The record is global and outlives the mode; its shooter would otherwise still point at a
    // player deleted just above.
    ShotRecord& r = record();
    r.pocketedBalls.clear();
    r.pocketedObjectBalls.clear();
    r.shooter = nullptr;
    r.firstBallHit = nullptr;
}

void GameMode::startMatch()
{
    restart();
    // Drawn after restart, which is where the players are set up. Without a second player the test
    // stops early and no random number is used.
    const bool second = player2 && static_cast<float>(std::rand()) / 2147483648.0f > 0.5f;
    startingPlayer = second ? player2 : player1;
    beginFirstTurn();
}

void GameMode::startMatchWith(Player* first)
{
    restart();
    startingPlayer = first;
    beginFirstTurn();
}

// The order matters: assignTargetBalls needs both the racked balls and player1, and the aim is
// taken once the cue ball has been respotted. Clearing currentPlayer makes the next announcement
// count as a first turn.
void GameMode::restart()
{
    resetTable();
    initPlayer();
    streak = 0;
    resetShotRecord(true);
    currentPlayer = nullptr;
    assignTargetBalls();
    setBallInHand(true);
    shot().aimAtNearestBall();
    NoticeManager::clear();
    shot().setForce(0);
    shot().setSpin(Vec2());
}

void GameMode::beginFirstTurn()
{
    if (showBanner)
        showStartBanner([this] { setTurn(startingPlayer); });
    else
        setTurn(startingPlayer);
}

void GameMode::showStartBanner(Continuation continuation)
{
    // Touch goes off here and is not turned back on in this function, so that is left to the turn
    // that follows. Without a banner or scene the continuation runs at once, and the match still
    // starts.
    shot().setTouchEnabled(false);
    Sprite* banner = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_start_banner));
    if (!banner || !scene) {
        if (continuation) continuation();
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    banner->setPosition(Vec2(visible.width / 2, visible.height / 2));
    scene->addChild(banner, kBannerZ);
    banner->runAction(Sequence::create(Spawn::create(ScaleBy::create(1, 2), FadeOut::create(1)),
                                       CallFunc::create([continuation] {
                                           if (continuation) continuation();
                                       }),
                                       RemoveSelf::create()));
}

void GameMode::judgeShot()
{
    // A pocketed cue ball zeroes the streak before pots are counted, so if anyPocketed is set too,
    // a streak of 3 drops to 0 and scoreShot then makes it 1.
    ShotRecord& r = record();
    if (r.cueBallPocketed) {
        setBallInHand(true);
        streak = 0;
    } else {
        setBallInHand(false);
    }
    if (r.anyPocketed) {
        if (currentPlayer && currentPlayer->potCount == static_cast<int>(currentPlayer->targets.size())) {
            // Captured by value because the result may wait for prompts, and currentPlayer could
            // change meanwhile.
            Player* winner = currentPlayer;
            scoreShot([this, winner] { scene->result(winner); });
        } else {
            continueTurn();
        }
        return;
    }
    if (player1) player1->firstRunFlag = false;
    streak = 0;
    resetShotRecord(false);
    // A miss keeps the same player at the table; passTurn is the method that changes sides.
    setTurn(currentPlayer);
}

Player* GameMode::getLocalHumanPlayer()
{
    if (player1 && player1->getPlayerKind() == kPlayerHuman) return player1;
    if (player2 && player2->getPlayerKind() == kPlayerHuman) return player2;
    return nullptr;
}

void GameMode::resetTable()
{
    // The cue ball's slot doubles as the sign that a rack exists, since rackBalls fills it last.
    if (balls[0]) {
        if (scene && scene->table) scene->table->reset();
    } else {
        rackBalls();
    }
    for (int n = 1; n < 16; ++n) {
        if (!balls[n]) continue;
        // Two separate statements fix the order of the draws, which C++ leaves open between
        // function arguments. The loop starts at 1, so the cue ball gets no jitter.
        const float u = randomSigned();
        const float v = randomSigned();
        balls[n]->setBallPosition(balls[n]->getPosition() + Vec2(kJitter * u, kJitter * v));
    }
}

void GameMode::rackBalls()
{
    Table* table = scene ? scene->table : nullptr;
    if (!table) return;
    const Size area = table->tableArea->getContentSize();
    const float d = GameUtils::g_tableSpec.ballRadius + 0.1f;
    for (int j = 0; j < 5; ++j) {
        for (int k = 0; k <= j; ++k) {
            const int number = kRackColumns[j][k];
            // Column j holds j + 1 balls centred on the middle line: for j = 2 the offsets are
            // -2d, 0 and 2d. Columns lie 1.732d (root 3) apart, so neighbours across columns are
            // also about 2d apart, 0.2 more than touching.
            const Vec2 p(0.7f * area.width + 1.732f * j * d, 0.5f * area.height + 2 * k * d - j * d);
            BallSprite* ball = table->addBall(number, p);
            if (!ball) continue;
            ball->setBallPosition(p);
            balls[number] = ball;
        }
    }
    balls[0] = table->cueBall;
}

void GameMode::respotBallAtHome(BallSprite* ball)
{
    if (ball) respotBall(ball, ball->homePosition, scene, true);
}

void GameMode::respotBall(BallSprite* ball, const Vec2& wanted, GameScene* scene, bool reset)
{
    if (!ball || !scene || !scene->table) return;
    const Vec2 spot = scene->table->findFreeSpot(ball, wanted);
    if (reset) ball->reset();
    ball->setBallPosition(spot);
}

Vec2 GameMode::clampCueBallPlacement(const Vec2& p) const
{
    return scene && scene->table ? scene->table->clampCueBallPlacement(p) : p;
}

Vec2 GameMode::getHeadSpot() const { return scene && scene->table ? scene->table->getHeadSpot() : Vec2(); }

void GameMode::setBallTexture(BallSprite* ball, const std::string& name)
{
    if (!ball) return;
    ball->setTexture(name.empty() ? GameUtils::ballTextureName(ball->ballNumber) : name);
    if (Texture2D* texture = ball->getTexture()) texture->setAntiAliasTexParameters();
    ball->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void GameMode::setBallTextures(const std::vector<BallSprite*>& list, const std::string& name)
{
    for (BallSprite* ball : list) setBallTexture(ball, name);
}

// The return value tells initPlayer whether players already exist, so a restart reuses them
// instead of allocating new ones.
bool GameMode::clearPlayers()
{
    if (!player1) return false;
    player1->clear();
    if (player2) player2->clear();
    return true;
}

void GameMode::initPlayer()
{
    if (clearPlayers()) return;
    player1 = new HumanPlayer(scene);
    player1->setControls(scene);
    player2 = nullptr;
    if (Node* panel = LayoutLoader::load(TextTable::getText(hud_default_panel)))
        if (scene) scene->setHudContent(panel);
    // Being their own opponent lets passTurn work unchanged: the turn comes straight back.
    player1->opponent = player1;
}

// Leaves ballInHand, shooter and localHumanShooting alone. judgeShot relies on this: it sets
// ballInHand before the reset, and the next turn still sees it.
void GameMode::resetShotRecord(bool breakShot)
{
    ShotRecord& r = record();
    r.breakShot = breakShot;
    r.flagTrueAtReset = true;
    r.flagFalseAtReset = false;
    r.anyPocketed = false;
    r.cushionPraiseFlag = false;
    r.cueBallPocketed = false;
    r.ball8Pocketed = false;
    r.ball9Pocketed = false;
    r.cushionHit = false;
    r.cueBallCushionFirst = false;
    r.cushionContacts = 0;
    r.firstBallHit = nullptr;
    r.pocketedBalls.clear();
    r.pocketedObjectBalls.clear();
}

void GameMode::setTurn(Player* player)
{
    if (!player) return;
    // Must come before currentPlayer changes, because the announcement reads it as the previous
    // player. startTurn comes last, when record and mode both name the new shooter.
    announceTurn(player);
    record().shooter = player;
    currentPlayer = player;
    player->startTurn();
}

void GameMode::announceTurn(Player* player)
{
    const bool human = player->getPlayerKind() == kPlayerHuman;
    // More than a message: scoreShot and passTurn later read this flag to decide whose streak is
    // tracked.
    record().localHumanShooting = human;
    const Player* previous = currentPlayer;
    if (human) {
        if (!previous) {
            toast(text_toast_first_turn);
            GameUtils::playEffect(sfx_turn, false, 1, 0, 1);
        } else if (previous->getPlayerKind() == kPlayerComputer) {
            toast(text_toast_back_to_you);
            GameUtils::playEffect(sfx_turn, false, 1, 0, 1);
        } else {
            toast(text_toast_your_shot);
        }
    } else if (!previous) {
        toast(text_toast_opponent_first);
    } else if (previous->getPlayerKind() == kPlayerHuman) {
        toast(text_toast_opponent_after_you);
    }
}

void GameMode::setBallInHand(bool flag)
{
    record().ballInHand = flag;
    // Clearing the flag leaves the cue ball where it lies.
    if (flag) shot().respotCueBall();
}

EventListenerCustom* GameMode::addModeListener(const std::string& eventName,
                                               std::function<void(EventCustom*)> onEvent)
{
    if (!scene) return nullptr;
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(onEvent));
    if (!listener) return nullptr;
    // The mode keeps its own reference until the destructor, so callers must not release the
    // returned pointer.
    listener->retain();
    modeListeners.push_back(listener);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    return listener;
}

void GameMode::assignTargetBalls()
{
    if (!player1) return;
    player1->targets.clear();
    if (!scene || !scene->table) return;
    // The size of this list is the winning score: with all fifteen object balls on the table,
    // judgeShot ends the match at a potCount of 15.
    for (BallSprite* b : scene->table->balls)
        if (b->ballNumber != 0) player1->targets.push_back(b);
}

void GameMode::scoreShot(Continuation continuation)
{
    streak += 1;
    if (record().localHumanShooting && currentPlayer) {
        // Tested before bestStreak is raised, or it could not be true: a first pot takes streak to
        // 1, sets the flag, then makes bestStreak 1.
        if (currentPlayer->bestStreak == 0) currentPlayer->firstRunFlag = true;
        if (currentPlayer->bestStreak < streak) currentPlayer->bestStreak = streak;
        if (continuation) NoticeManager::runAfterPrompts(scene, std::move(continuation));
        return;
    }
    if (continuation) continuation();
}

void GameMode::continueTurn()
{
    // No continuation is passed, so the next turn does not wait for prompts. The streak carries
    // on.
    scoreShot(nullptr);
    resetShotRecord(false);
    setTurn(currentPlayer);
}

void GameMode::passTurn()
{
    // Reads the outgoing player's flag, so it has to run before setTurn overwrites it for the
    // opponent.
    if (record().localHumanShooting && currentPlayer && currentPlayer->bestStreak > 0)
        currentPlayer->firstRunFlag = false;
    if (currentPlayer) currentPlayer->combo = 0;
    streak = 0;
    resetShotRecord(false);
    if (currentPlayer) setTurn(currentPlayer->opponent);
}
