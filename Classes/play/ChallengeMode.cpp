/*
 * Runs a level from its layout to its result. startLevel sets up the table and the first turn;
 * while a shot runs, events from the dispatcher report pocketed balls and the start of the shot.
 * judgeShot then takes one of three ways, fail, win or continuous, and each queues its closing
 * step behind the animations already waiting and starts the queue. Counts, score and stored
 * results change at once, so the judging never depends on how far the animations have come.
 */
#include "play/ChallengeMode.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "foundation/GameUtils.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "play/HumanPlayer.h"
#include "play/LevelCatalog.h"
#include "table/BallSprite.h"
#include "table/CueBallSprite.h"
#include "table/ShotController.h"
#include "table/Table.h"
#include "ui/NoticeManager.h"

using namespace engine;

namespace {

constexpr float kToastSeconds = 2;
constexpr float kSpareShotSeconds = 0.6f;  // each spare shot's flight to the bar
constexpr float kSpareShotPop = 0.3f;      // the shots counter counting it down
// Items applied before the loss test, and the ones before the win test.
constexpr unsigned kShotItems = pocketItemBit(PocketItemKind::ExtraShot) | pocketItemBit(PocketItemKind::TwoShotsLost);
constexpr unsigned kBallItems = pocketItemBit(PocketItemKind::RemoveRandomBall);

ShotRecord& record() { return GameUtils::g_shotRecord; }

void redToast(TextId text) { NoticeManager::showToast(TextTable::getText(text), Color3B::RED, kToastSeconds, true); }

// Takes a long long so that a caller can test the level after the current one without int
// overflow.
bool isLevel(long long n) { return n >= 0 && n < LevelCatalog::getLevelCount(); }
}  // namespace

ChallengeMode::ChallengeMode(GameScene* s) : GameMode(s), level(GameUtils::g_currentLevel.get()) {}

ChallengeMode::~ChallengeMode()
{
    // Queued steps capture this mode and its HUD, so they are dropped first.
    actionQueue.clear();
    // The handlers capture this mode, so the dispatcher must not keep them after it is gone.
    for (auto& listener : listeners) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    if (scene && scene->table) {
        scene->table->onShot = nullptr;
        scene->table->onCueBallPlaced = nullptr;
    }
}

void ChallengeMode::startMatch() { startLevel(level); }

void ChallengeMode::startLevel(int n)
{
    // A number outside the catalogue becomes 0, and that corrected number is what g_currentLevel
    // remembers.
    level = isLevel(n) ? n : 0;
    GameUtils::g_currentLevel.set(level);
    restart();
    if (player1) player1->firstRunFlag = false;
    resetLevelHud();
    setBallInHand(false);
    startingPlayer = player1;
    beginFirstTurn();
}

void ChallengeMode::resetTable()
{
    Table* table = scene ? scene->table : nullptr;
    if (!table) return;
    // No cue ball yet means the table was never racked; afterwards the same balls are reused.
    if (balls[0])
        table->reset();
    else
        rackBalls();
    const LevelRecord& layout = LevelCatalog::getLevel(static_cast<unsigned>(level));
    const Size area = table->tableArea->getContentSize();
    // The catalogue gives positions as fractions of the playing area: (0.25, 0.5) on an area of
    // 800 by 400 is (200, 200).
    auto onTable = [&](const Vec2& fraction) { return Vec2(fraction.x * area.width, fraction.y * area.height); };
    if (BallSprite* cue = balls[0]) {
        cue->homePosition = onTable(Vec2(layout.cueX, layout.cueY));
        cue->setBallPosition(cue->homePosition);
    }
    remainingBalls.clear();
    // The table has balls 1 to 15: positions beyond them are not placed.
    const int count = std::min<int>(static_cast<int>(layout.objectBalls.size()), LevelCatalog::kMaxObjectBalls);
    for (int k = 1; k <= LevelCatalog::kMaxObjectBalls; ++k) {
        BallSprite* ball = balls[k];
        if (!ball) continue;
        // With six positions in the layout, balls 1 to 6 are placed and 7 to 15 hidden. Hidden
        // balls stay out of remainingBalls, otherwise the level could not be won.
        if (k > count) {
            ball->hide();
            continue;
        }
        ball->homePosition = onTable(layout.objectBalls[k - 1]);
        ball->setBallPosition(ball->homePosition);
        remainingBalls.push_back(ball);
    }
}

void ChallengeMode::initPlayer()
{
    // When clearPlayers returns true the set-up below is skipped, so the listeners are not
    // registered a second time, which would handle each pocketed ball twice.
    if (clearPlayers()) return;
    player1 = new HumanPlayer(scene);
    player1->setControls(scene);
    player2 = nullptr;
    hud = std::make_unique<ChallengeHud>(player1, actionQueue);
    if (scene && hud->getPanel()) scene->setHudContent(hud->getPanel());
    if (scene && scene->table) hud->setPocketPoints(*scene->table);
    // Comes after the HUD is made, because queueNode prefers it as the node that drives the queue.
    actionQueue.setHost(queueNode(), TextTable::getText(text_key_challenge_queue));
    initEventListeners();
}

void ChallengeMode::initEventListeners()
{
    listen(event_ball_pocketed, [this](EventCustom* e) {
        const auto* pocketed = static_cast<const BallPocketedEvent*>(e->getUserData());
        if (pocketed && pocketed->ball) onBallPocketed(pocketed->ball, pocketed->pocketIndex);
    });
    listen(event_shot_started, [this](EventCustom*) {
        hints.onShotStarted();
        if (player1)
            if (BallSprite* marked = ShotHints::suggestedBall(player1->suggestions)) marked->hideMarker();
    });
    listen(event_cue_ball_placed, [this](EventCustom*) {
        // The cue ball has a new place, so a hint that is still armed is drawn again from there.
        if (hints.isArmed()) showAimHint();
    });
    Table* table = scene ? scene->table : nullptr;
    if (!table) return;
    auto* events = Director::getInstance()->getEventDispatcher();
    // The callback captures only the dispatcher; this mode hears of the shot through its own
    // listener, like any other listener of the event.
    table->onShot = [events] { events->dispatchCustomEvent(TextTable::getText(event_shot_started)); };
    table->onCueBallPlaced = [events] { events->dispatchCustomEvent(TextTable::getText(event_cue_ball_placed)); };
}

void ChallengeMode::listen(TextId event, std::function<void(EventCustom*)> handler)
{
    if (!scene) return;
    RefPtr<EventListenerCustom> listener = EventListenerCustom::create(TextTable::getText(event), std::move(handler));
    if (!listener) return;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), scene);
    // Kept so that the destructor can remove exactly these listeners.
    listeners.push_back(listener);
}

void ChallengeMode::assignTargetBalls()
{
    if (player1) player1->targets = remainingBalls;
}

void ChallengeMode::scoreShot(Continuation continuation)
{
    if (continuation) continuation();
}

void ChallengeMode::judgeShot()
{
    const ShotRecord& r = record();
    // A foul is tested first and excludes the empty-shot cost: a shot that hits nothing costs 2,
    // not 3, and a foul costs 2 even when an object ball dropped.
    if (!r.firstBallHit || r.cueBallPocketed) {
        changeShots(-kFoulCost);
        redToast(text_toast_foul);
        streak = 0;
    } else if (r.pocketedObjectBalls.empty()) {
        changeShots(-kEmptyShotCost);
        redToast(text_toast_nothing_potted);
        streak = 0;
    }
    // Taken before the loss test, so an extra shot can still rescue a player whose last shot was
    // just used up.
    applyItems(kShotItems);
    // The loss comes before the win: with two shots left, pocketing the last object ball together
    // with the cue ball leaves none, and the level is lost on a clear table.
    if (shotsLeft <= 0) {
        fail();
        return;
    }
    applyItems(kBallItems);
    if (remainingBalls.empty()) {
        win();
        return;
    }
    applyAllItems();
    // Planned from where the cue ball will be: a scratched one goes back first.
    if (scene && scene->table) ShotHints::respotScratchedCueBall(*scene->table);
    computeShotSuggestions();
    addItems();
    // Queued after the item steps, so the next turn begins only once they have had their turn.
    continuous();
    runActionQueue();
}

void ChallengeMode::continuous()
{
    addAction(0,
              [this] {
                  setBallInHand(false);
                  // The cue ball may already be back on the table from the planning in judgeShot;
                  // it is respotted only if it is still off.
                  if (record().cueBallPocketed && balls[0] && !balls[0]->onTable && scene && scene->table) {
                      const Size area = scene->table->tableArea->getContentSize();
                      respotBall(balls[0], Vec2(area.width / 2, area.height / 2), scene, true);
                  }
                  // Has to follow the test above, which still reads cueBallPocketed from this
                  // record.
                  resetShotRecord(false);
                  setTurn(currentPlayer);
              },
              0);
}

void ChallengeMode::fail()
{
    // Queued rather than called, so the counter steps of the last shot play before the result.
    addAction(0, [this] { endLevel(nullptr); }, 0);
    runActionQueue();
}

void ChallengeMode::win()
{
    const int next = level + 1;
    LevelResultsStore* store = LevelResultsStore::getInstance();
    // The unlocked level only ever rises: replaying level 3 when 10 is unlocked leaves 10. Winning
    // the last level unlocks nothing.
    if (store && isLevel(next) && store->highestUnlockedLevel.get() < next) {
        store->highestUnlockedLevel.set(next);
        store->dirty = true;
    }
    // Must come before the stars are saved, since the bonus can raise them.
    awardRemainingShots();
    // Stored now, not by a late queued step: leaving during the bonus
    // animations must not keep the unlock and lose the stars.
    saveLevelStars();
    addAction(0, [this] { endLevel(currentPlayer); }, 0);
    runActionQueue();
}

void ChallengeMode::endLevel(Player* winner)
{
    if (onLevelEnd)
        onLevelEnd(winner);
    else if (scene)
        scene->result(winner);
}

void ChallengeMode::awardRemainingShots()
{
    if (!player1 || shotsLeft < 1) return;
    // The bar climbs from the score before the bonus, so the stars match the
    // final score.
    const int before = player1->score;
    // The whole bonus is stored at once. With 500 points, four shots left and a target of 700, the
    // score becomes 700, which fills the bar and gives three stars.
    player1->score = before + kPointsPerSpareShot * shotsLeft;
    for (int i = 0; i < shotsLeft; ++i) {
        // Each spare shot leaves the counter and flies to the bar.
        Node* sprite = hud ? hud->addBonusSprite() : nullptr;
        // Only the display counts down, here 3, 2, 1, 0 for four spare shots; shotsLeft itself is
        // not changed.
        if (hud) hud->showShots(shotsLeft - i - 1, nullptr, kSpareShotPop);
        // The explicit base keeps the points from being added to the score again. It moves on by
        // 50 for each shot: 500 to 550, then 550 to 600.
        addPoints(kPointsPerSpareShot, before + kPointsPerSpareShot * i, sprite, kSpareShotSeconds, 0);
    }
}

void ChallengeMode::saveLevelStars()
{
    LevelResultsStore* store = LevelResultsStore::getInstance();
    if (!player1 || !store) return;
    // Looking the level up this way creates its entry when it has none.
    EncodedInt& stored = store->levelStars[level];
    // The best of all wins: a replay won with fewer stars keeps the old ones.
    if (player1->stars > stored.get()) {
        stored.set(player1->stars);
        store->dirty = true;
    }
}

int ChallengeMode::selectNextLevel() const
{
    if (isLevel(static_cast<long long>(level) + 1)) return level + 1;
    const LevelResultsStore* store = LevelResultsStore::getInstance();
    if (!store) return 0;
    const auto& stars = store->levelStars;
    for (int n = 0; isLevel(n); ++n) {
        auto it = stars.find(n);
        // A level without an entry counts as unfinished. With stars 3, 3, 2 stored for the first
        // three levels, this returns 2.
        if (it == stars.end() || it->second.get() < LevelResultsStore::kMaxStars) return n;
    }
    return 0;
}
