#pragma once
// The level challenge: the current level of the catalogue laid out on the
// table, five shots to clear it, 100 points a pocketed object ball against a
// target of 100 a ball plus 200, a win when the table is clear and a loss
// when the shots run out.
//
// A level runs from startLevel to the first of win and fail. Shots are used
// up only by fouls (no ball hit, or the cue ball pocketed: two shots) and by
// shots that pocket nothing (one shot); a shot that pockets an object ball
// without a foul costs nothing. The judging order is part of the rules: the
// cost of the shot, then the shot items (extra shot, lost shots), the loss
// when no shot is left, then the ball-removing items, the win when no object
// ball is left, and only then the rest of the between-shot work (hints,
// items, the next turn).
//
// Stored results (LevelResultsStore), written at the win itself so that
// leaving during the win's animations loses nothing: the next level is
// unlocked when it was not yet, and the level keeps the best stars of all
// its wins. The store is marked changed; the game screen's result writes it.
//
// Timing: every animated consequence of a shot, the next turn and the end of
// the level run one after another through the action queue (addAction,
// runActionQueue), one step a frame at most, each step's delay the wait
// before the next. A restart (startLevel, the result's retry and the quit
// menu's restart) drops what the last attempt had queued, its items and its
// hints.
//
// Between shots the HUD, the pocket items and the shot hints hook in here:
// resetLevelHud (a new attempt), changeShots / addPoints / setStars (the
// counters, score and stars, and what the HUD shows of them), onBallPocketed
// (a ball dropped during the shot), applyItems / applyAllItems (taken items,
// at their places in the judging), computeShotSuggestions and addItems
// (after a shot that did not end the level).
//
// Made by the game screen for game type 0; engine thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "foundation/TextIds.h"
#include "play/ActionQueue.h"
#include "play/ChallengeHud.h"
#include "play/GameMode.h"
#include "play/PocketItemKind.h"
#include "play/PocketItems.h"
#include "play/ShotHints.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class Sprite;
}

class BallSprite;

class ChallengeMode : public GameMode {
public:
    static constexpr int kShotsPerLevel = 5;
    static constexpr int kPointsPerBall = 100;
    static constexpr int kTargetBonus = 200;        // the target beyond 100 a ball
    static constexpr int kPointsPerSpareShot = 50;  // for each shot left at a win
    static constexpr int kFoulCost = 2;
    static constexpr int kEmptyShotCost = 1;

    // An item lying in a pocket or taken during the shot.
    using Item = PocketItem;
    // A step of the action queue: its callback (may be empty), then `delay`
    // seconds before the next step runs.
    using NodeAction = ActionQueue::NodeAction;

    // The level is g_currentLevel's.
    explicit ChallengeMode(GameScene* scene);
    // The queue's tick and the ball-pocketed listener go with the mode.
    ~ChallengeMode() override;

    // --- The game-mode base ---
    // startLevel(level).
    void startMatch() override;
    // The end-of-shot judging (above).
    void judgeShot() override;
    // The level's layout: the first call racks the balls, later ones reset
    // the table; the cue ball and balls 1.. at the level's spots (each its
    // home), at most 15 of them, the balls beyond the level's off the table.
    void resetTable() override;
    // Player 1 (a HumanPlayer, no opponent, no player 2) and the challenge's
    // listeners; later calls clear player 1.
    void initPlayer() override;
    // Player 1's targets: the balls still to clear.
    void assignTargetBalls() override;
    // Scores nothing; runs the continuation when set.
    void scoreShot(Continuation continuation) override;

    // --- The level flow ---
    // Level n (level 0 when n is not a level of the catalogue), remembered
    // in g_currentLevel; restarted with five shots, its first turn begun.
    void startLevel(int n);
    // Queues the next turn: ball in hand off, a pocketed cue ball put back
    // (from the middle of the table), the shot record reset, the same player.
    void continuous();
    // Unlocks the next level, pays the shots left, stores the stars, then
    // queues the result with player 1 as the winner.
    void win();
    // Queues the result without a winner.
    void fail();
    // 50 points for every shot left (the score at once, the HUD catching up).
    void awardRemainingShots();
    // Player 1's stars kept for the level when they beat the stored ones.
    void saveLevelStars();
    // The level after this one; past the catalogue, the first level without
    // three stars (0 when there is none).
    int selectNextLevel() const;
    // The queued end of the level: GameScene::result with the winner (null:
    // lost), or onLevelEnd instead when set (tests watch the end through it).
    void endLevel(Player* winner);
    std::function<void(Player* winner)> onLevelEnd;

    // --- Counters, score and stars ---
    // A new attempt: five shots, the balls to clear counted, the target set,
    // no stars, no items, no queued steps, no hints from the last attempt.
    void resetLevelHud();
    // shotsLeft changed by delta, never below 0; `sprite` flies to the
    // counter first when given.
    void changeShots(int delta, engine::Node* sprite = nullptr);
    // Points towards the target. With base -1 the points are added to
    // player 1's score; otherwise the caller has stored the score and `base`
    // is where the bar stands. The stars follow the new share of the target:
    // 1 from 33.3 %, 2 from 66.6 %, 3 from 99.9 % (below a third they stay).
    // `sprite`, when given, flies to the bar; `wait` < 0 means `duration`.
    void addPoints(int points, int base, engine::Node* sprite, float duration, float wait);
    // Player 1's stars := n (0..3), the star marks following.
    void setStars(int n);
    // An object ball dropped: it is cleared, 100 points, the run of pots
    // grows (and player 1's best run with it).
    void onBallPocketed(BallSprite* ball, int pocket);

    // --- Items and hints between shots ---
    // Applies the taken items whose kind shares a bit with `mask`, in order,
    // and drops them; the others keep their order.
    void applyItems(unsigned mask);
    void applyAllItems();
    void applyItem(const Item& item);
    // Puts the items for the next shot into pockets.
    void addItems();
    // Player 1's suggestions for the next shot, planned over the balls
    // still to clear.
    void computeShotSuggestions();
    // The item's picture lying at the pocket, on the HUD.
    engine::Sprite* createItemSprite(PocketItemKind kind, int pocket);
    // A random remaining ball counts as cleared; it follows the item into the tray.
    void removeRandomBall(engine::Node* sprite);
    // The hint armed for the next shot; the item flies to the cue ball and
    // the hint is drawn.
    void grantAimHint(engine::Node* sprite);
    void showAimHint();

    // --- The action queue ---
    // Appends a step; the tag is not used.
    void addAction(int tag, Continuation callback, float delay);
    // Starts the per-frame tick (key text 437) unless it runs.
    void runActionQueue();
    // Runs the front step once its time has come; with nothing left the
    // clock goes back to 0 and the tick stops.
    void actionQueueTick(float dt);
    // Where the tick runs: the HUD, else the game screen.
    engine::Node* queueNode() const;

    std::vector<BallSprite*> remainingBalls;  // in ball-number order
    int level = 0;                            // from 0
    std::unique_ptr<ChallengeHud> hud;       // counters, bar, stars, pocket points
    ShotHints hints;                         // the aim hint and its drawing
    PocketItems items;                       // in pockets, and taken this shot
    int shotsLeft = 0;
    int ballsLeft = 0;
    int targetScore = 0;
    ActionQueue actionQueue;
    std::vector<BallSprite*> removedByItems;  // balls an item took off, this attempt

private:
    void initEventListeners();
    void listen(TextId event, std::function<void(engine::EventCustom*)> handler);
    void showPrompts(BallSprite* ball);

    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners;
};
