// The level challenge's flow: the level laid out, each shot charged by what
// it did, the loss when the shots run out, the win with its stars and
// unlock stored at once (and found again after the store restarts), and a
// restart that leaves nothing of the last attempt behind.
#include <climits>

#include "challenge_fixture.h"
#include "engine/KeyValueStore.h"
#include "foundation/Save.h"
#include "foundation/TextTable.h"
#include "table/BallSprite.h"
#include "ui/NoticeManager.h"

using namespace engine;

namespace {

// Level records store positions as fractions of the table area, so an expected position must be
// scaled by the area's size in the running scene. On an area 800 by 400, for example, the fraction
// (0.25, 0.5) gives (200, 200).
Vec2 spotOf(const Table* t, const Vec2& fraction)
{
    const Size area = t->tableArea->getContentSize();
    return Vec2(fraction.x * area.width, fraction.y * area.height);
}

}  // namespace

// Starts on index 1 rather than 0, so a mode that ignored the stored current level would lay out
// one ball instead of three and fail here.
TEST_F(ChallengeTest, TheLevelIsLaidOutWithFiveShotsAndItsTarget)
{
    ASSERT_NE(play({rowOf(1), rowOf(3)}, 1), nullptr);
    const LevelRecord& level = LevelCatalog::g_listedLevels[1];
    Table* table = game->table;
    EXPECT_EQ(mode->level, 1);
    EXPECT_EQ(table->cueBall->getPosition(), spotOf(table, Vec2(level.cueX, level.cueY)));
    EXPECT_EQ(table->cueBall->homePosition, table->cueBall->getPosition()) << "a reset brings it back here";
    ASSERT_EQ(mode->remainingBalls.size(), 3u);
    // Index 0 of the mode's balls is the cue ball, so object ball k of the level is balls[k] while
    // its record and its place in remainingBalls are at k - 1.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(mode->remainingBalls[k - 1], mode->balls[k]);
        EXPECT_TRUE(mode->balls[k]->onTable) << k;
        EXPECT_EQ(mode->balls[k]->getPosition(), spotOf(table, level.objectBalls[k - 1])) << k;
    }
    for (int k = 4; k <= 15; ++k) EXPECT_FALSE(mode->balls[k]->onTable) << k;
    EXPECT_EQ(mode->player1->targets, mode->remainingBalls);
    EXPECT_EQ(mode->shotsLeft, 5);
    EXPECT_EQ(mode->ballsLeft, 3);
    // The targets expected in these tests all fit 200 plus 100 for each ball placed: 300 for one
    // ball, 400 for two, 500 for three and 1700 for fifteen.
    EXPECT_EQ(mode->targetScore, 500);
    EXPECT_EQ(mode->player1->stars, 0);
    EXPECT_FALSE(GameUtils::g_shotRecord.ballInHand) << "the level's cue-ball spot is kept";
    EXPECT_EQ(GameUtils::g_shotRecord.shooter, mode->player1);
    EXPECT_TRUE(game->powerMeter->isVisible()) << "the first turn has begun";
}

// The three levels have 2, 4 and 6 balls, so the ball count alone tells which one was really laid
// out: 2 * (played + 1). A rejected number must also be written back as 0 to the shared current
// level, or the mode and the rest of the game would disagree about the level being played.
TEST_F(ChallengeTest, ANumberOutsideTheCatalogueStartsTheFirstLevel)
{
    ASSERT_NE(play({rowOf(2), rowOf(4), rowOf(6)}), nullptr);
    const struct {
        int asked;
        int played;
    } cases[] = {{2, 2}, {-1, 0}, {LevelCatalog::getLevelCount(), 0}, {INT_MAX, 0}, {INT_MIN, 0}};
    // The cases run on one screen without a reset, so each start also has to replace the layout
    // left by the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        mode->startLevel(c.asked);
        EXPECT_EQ(mode->level, c.played);
        EXPECT_EQ(GameUtils::g_currentLevel.get(), c.played);
        EXPECT_EQ(mode->ballsLeft, 2 * (c.played + 1));
    }
}

TEST_F(ChallengeTest, AtMostFifteenObjectBallsArePlaced)
{
    // The catalogue caps what it reads; the mode holds to the table's balls
    // whatever record it is given.
    ASSERT_NE(play({rowOf(1), rowOf(17)}), nullptr);
    startLevel(1);
    EXPECT_EQ(mode->remainingBalls.size(), 15u);
    EXPECT_EQ(mode->ballsLeft, 15);
    // The target follows the fifteen balls placed, not the seventeen in the record. Counting all
    // seventeen would ask for 1900, a score based on balls that can't be potted.
    EXPECT_EQ(mode->targetScore, 1700);
    for (int k = 1; k <= 15; ++k) EXPECT_TRUE(mode->balls[k]->onTable) << k;

    startLevel(0);
    EXPECT_EQ(mode->remainingBalls.size(), 1u) << "and the next level takes the extra balls away again";
    for (int k = 2; k <= 15; ++k) EXPECT_FALSE(mode->balls[k]->onTable) << k;
}

// Calls the pocketing callback directly, without a shot record or judging, so the score, the
// streak and the list of remaining balls are shown to change in the callback itself.
TEST_F(ChallengeTest, OnlyTheLevelsOwnBallsScoreWhenTheyDrop)
{
    ASSERT_NE(play({rowOf(2)}), nullptr);
    mode->onBallPocketed(mode->balls[0], 1);  // the cue ball
    mode->onBallPocketed(mode->balls[7], 1);  // not in this level
    mode->onBallPocketed(nullptr, 1);
    EXPECT_EQ(mode->player1->score, 0);
    EXPECT_EQ(mode->remainingBalls.size(), 2u);
    EXPECT_EQ(mode->streak, 0);

    mode->onBallPocketed(mode->balls[2], 4);
    // The first call takes ball 2 out of remainingBalls, so the repeat finds nothing to score.
    // Without that rule the score would be 200 and the streak 2.
    mode->onBallPocketed(mode->balls[2], 4);  // reported twice, counted once
    EXPECT_EQ(mode->player1->score, 100);
    EXPECT_EQ(mode->player1->stars, 0) << "a quarter of the target of 400: no star yet";
    EXPECT_EQ(mode->remainingBalls, std::vector<BallSprite*>{mode->balls[1]});
    EXPECT_EQ(mode->ballsLeft, 1);
    EXPECT_EQ(mode->streak, 1);
    EXPECT_EQ(mode->player1->bestStreak, 1);
}

// A foul costs two shots, a ball hit without a pot costs one, and a clean pot costs none. A foul
// outranks a pot in the same shot: the potted ball does not spare the charge, and the streak still
// ends at 0.
TEST_F(ChallengeTest, EachShotIsChargedByWhatItDid)
{
    ASSERT_NE(play({rowOf(3)}), nullptr);
    const std::string foul = TextTable::getText(text_toast_foul);
    const std::string empty = TextTable::getText(text_toast_nothing_potted);
    const struct {
        const char* name;
        bool hitBall;
        bool scratch;
        bool pot;
        int shotsAfter;
        const std::string* toast;  // null: none
        int streakAfter;
    } cases[] = {
        {"no ball hit", false, false, false, 3, &foul, 0},
        {"the cue ball pocketed", true, true, false, 3, &foul, 0},
        {"a pot and the cue ball after it", true, true, true, 3, &foul, 0},
        {"a ball hit, nothing potted", true, false, false, 4, &empty, 0},
        {"a pot", true, false, true, 5, nullptr, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startLevel(0);
        NoticeManager::clear();  // the first turn's toast
        // Set after the level start and above zero, so a reset (2 to 0) and a pot's increase (2 to
        // 3) can both be told from a streak left alone.
        mode->streak = 2;
        beginShot();
        if (!c.hitBall) GameUtils::g_shotRecord.firstBallHit = nullptr;
        // The drops come before judgeShot because the judging works on a finished record:
        // onBallPocketed credits the ball first, then the judging charges the whole shot.
        if (c.pot) pocket(1);
        if (c.scratch) scratch();
        mode->judgeShot();
        EXPECT_EQ(mode->shotsLeft, c.shotsAfter);
        EXPECT_EQ(mode->streak, c.streakAfter);
        // Read before any frame runs, so the list holds just what the judging itself showed and
        // nothing from the turn that is still queued.
        const std::vector<std::string> toasts = toastTexts();
        if (c.toast)
            EXPECT_EQ(toasts, std::vector<std::string>{*c.toast});
        else
            EXPECT_TRUE(toasts.empty());
        settle();  // the next turn, from the queue
        EXPECT_TRUE(ends.empty());
        EXPECT_EQ(GameUtils::g_shotRecord.shooter, mode->player1);
        EXPECT_TRUE(game->table->cueBall->onTable) << "a pocketed cue ball is put back";
        EXPECT_FALSE(GameUtils::g_shotRecord.ballInHand);
    }
}

// The count stops at 0 and never goes negative: a foul with one shot left charges two but leaves
// 0. With two shots left a foul ends the level (2 - 2 = 0), while an empty shot leaves one and
// play goes on.
TEST_F(ChallengeTest, TheLevelIsLostWhenTheShotsRunOut)
{
    ASSERT_NE(play({rowOf(2)}), nullptr);
    const struct {
        const char* name;
        int shotsBefore;
        bool hitBall;
        bool lost;
    } cases[] = {
        {"a foul with one shot left", 1, false, true},
        {"an empty shot with one shot left", 1, true, true},
        {"a foul with two shots left", 2, false, true},
        {"an empty shot with two shots left", 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ends.clear();
        startLevel(0);
        // Must follow startLevel, which gives the level its five shots again.
        mode->shotsLeft = c.shotsBefore;
        beginShot();
        if (!c.hitBall) GameUtils::g_shotRecord.firstBallHit = nullptr;
        mode->judgeShot();
        EXPECT_TRUE(ends.empty()) << "the end waits for the queue";
        // A loss can be awaited by its event, but a level that goes on has none, so that case runs
        // a fixed 300 frames to give a wrong end time to appear.
        if (c.lost)
            waitForEnd();
        else
            settle();
        if (c.lost) {
            EXPECT_EQ(ends, std::vector<Player*>{nullptr});
            EXPECT_EQ(mode->shotsLeft, 0);
        } else {
            EXPECT_TRUE(ends.empty());
        }
    }
    LevelResultsStore* results = LevelResultsStore::getInstance();
    EXPECT_EQ(results->highestUnlockedLevel.get(), 0);
    // Uses count rather than the index operator, which would insert the very entry whose absence
    // is being checked.
    EXPECT_EQ(results->levelStars.count(0), 0u) << "a loss stores nothing";
    EXPECT_FALSE(results->dirty);
}

// A last pot with a scratch still wins, but the foul is charged before the bonus is counted: 3
// shots become 1, so the score is 200 + 50 = 250. Against the target of 400, 250 earns one star,
// 300 two and 450 three.
TEST_F(ChallengeTest, ClearingTheTableWinsWithStarsFromTheScoreAndStoresThemAtOnce)
{
    // Two balls: a target of 400. The pots give 200, every shot left 50.
    ASSERT_NE(play({rowOf(2), rowOf(3)}), nullptr);
    const struct {
        const char* name;
        int shotsBefore;
        bool scratchOnLastPot;
        int score;
        int stars;
    } cases[] = {
        {"five shots left", 5, false, 450, 3},
        {"two shots left", 2, false, 300, 2},
        {"one shot left", 1, false, 250, 1},
        {"the cue ball follows the last ball in", 3, true, 250, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelResultsStore* results = LevelResultsStore::getInstance();
        // The case before has stored its own win, so the unlock and the stars go back to empty;
        // otherwise a lower result such as one star after three would be hidden by the best one
        // kept.
        results->highestUnlockedLevel.set(0);
        results->levelStars.clear();
        ends.clear();
        startLevel(0);
        mode->shotsLeft = c.shotsBefore;
        beginShot();
        pocket(1);
        mode->judgeShot();
        settle();
        ASSERT_TRUE(ends.empty()) << "one ball is left";
        // Ball 1 is already off the table, so the second shot has to record ball 2 as the one it
        // struck first.
        beginShot(2);
        pocket(2);
        if (c.scratchOnLastPot) scratch();
        mode->judgeShot();

        // Stored by the win itself, before any queued step has run.
        EXPECT_EQ(results->highestUnlockedLevel.get(), 1);
        ASSERT_EQ(results->levelStars.count(0), 1u);
        EXPECT_EQ(results->levelStars[0].get(), c.stars);
        EXPECT_TRUE(results->dirty);
        EXPECT_EQ(mode->player1->score, c.score);
        EXPECT_EQ(mode->player1->stars, c.stars);
        EXPECT_TRUE(ends.empty());
        waitForEnd();
        EXPECT_EQ(ends, std::vector<Player*>{mode->player1});
    }
}

// The stored stars and the unlocked level only ever rise, and the store is marked dirty only when
// one of them changed. Winning the last level leaves the unlock at that level instead of pointing
// past the catalogue.
TEST_F(ChallengeTest, AReplayKeepsTheBestStarsAndNeverLowersTheUnlock)
{
    ASSERT_NE(play({rowOf(1), rowOf(1), rowOf(1)}), nullptr);
    const int last = LevelCatalog::getLevelCount() - 1;
    const struct {
        const char* name;
        int level;
        int highestBefore;
        int starsBefore;  // -1: no entry
        int shotsAtWin;   // 1 ball, target 300: 1 shot left 1 star, 5 shots 3
        int highestAfter;
        int starsAfter;
        bool changed;
    } cases[] = {
        {"first win", 1, 1, -1, 1, 2, 1, true},
        {"a better replay", 1, 2, 1, 5, 2, 3, true},
        {"a worse replay", 1, 2, 3, 1, 2, 3, false},
        {"an old level", 0, 2, 2, 1, 2, 2, false},
        {"the last level unlocks nothing further", last, last, -1, 5, last, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelResultsStore* results = LevelResultsStore::getInstance();
        results->highestUnlockedLevel.set(c.highestBefore);
        results->levelStars.clear();
        // With -1 no entry is made at all, so the first win has to create one instead of raising
        // an existing value.
        if (c.starsBefore >= 0) results->levelStars[c.level].set(c.starsBefore);
        results->dirty = false;
        startLevel(c.level);
        ASSERT_EQ(mode->level, c.level);
        mode->shotsLeft = c.shotsAtWin;
        beginShot();
        // Walks a copy because pocket() leads to onBallPocketed, which removes the ball from
        // remainingBalls; looping over the live vector would leave its iterators invalid.
        for (BallSprite* b : std::vector<BallSprite*>(mode->remainingBalls)) pocket(b->ballNumber);
        mode->judgeShot();
        EXPECT_EQ(results->highestUnlockedLevel.get(), c.highestAfter);
        EXPECT_EQ(results->levelStars[c.level].get(), c.starsAfter);
        EXPECT_EQ(results->dirty, c.changed);
        // Lets the queued end play out, so it is counted for this case and ends can be emptied
        // before the next one.
        waitForEnd();
        EXPECT_EQ(ends.size(), 1u);
        ends.clear();
    }
}

TEST_F(ChallengeTest, AWinIsFoundAgainWhenTheStoreStartsAgain)
{
    ASSERT_NE(play({rowOf(1), rowOf(1)}), nullptr);
    mode->shotsLeft = 2;  // 100 + 100 of 300: two stars
    beginShot();
    pocket(1);
    mode->judgeShot();
    GameUtils::saveAllRecords();
    // The save has to finish before the key-value store is closed below, or the new store object
    // could load without the win.
    ASSERT_TRUE(Save::waitForJobs(10.0));
    KeyValueStore::getInstance()->close();

    // A separate object on the same key, not the singleton, so the values checked can only come
    // from storage and not from the memory of the win.
    LevelResultsStore again(LevelResultsStore::kStorageKey, false);
    again.load();
    EXPECT_EQ(again.highestUnlockedLevel.get(), 1);
    ASSERT_EQ(again.levelStars.count(0), 1u);
    EXPECT_EQ(again.levelStars[0].get(), 2);
}

TEST_F(ChallengeTest, ARestartLeavesNothingOfTheLastAttempt)
{
    ASSERT_NE(play({rowOf(3)}), nullptr);
    // A pot queues the next turn and an empty shot the loss; the player
    // restarts before either has run, with an item taken and one lying in a
    // pocket, and a hint armed.
    mode->shotsLeft = 1;
    // The pot costs nothing and the empty shot takes the last one. No frame runs between them, so
    // the steps of both are still queued when the restart comes.
    beginShot();
    pocket(1);
    mode->judgeShot();
    mode->shotsLeft = 1;
    beginShot();
    mode->judgeShot();
    ASSERT_GT(mode->actionQueue.size(), 0u);
    // These locals keep their own hold on the sprites, so the parents can still be checked after
    // the mode has dropped the items.
    ChallengeMode::Item taken, lying;
    taken.sprite = Sprite::create();
    lying.sprite = Sprite::create();
    game->addChild(taken.sprite.get());
    game->addChild(lying.sprite.get());
    taken.kind = PocketItemKind::AimHint;
    mode->items.addPending(taken);
    mode->items.place(PocketItemKind::ExtraShot, 3, lying.sprite.get());
    ShotCandidate hint;
    hint.kind = kShotDirectPot;
    hint.objectBall = mode->balls[2];
    mode->player1->suggestions = {hint};
    mode->hints.arm();
    mode->startMatch();

    EXPECT_EQ(mode->actionQueue.size(), 0u);
    EXPECT_EQ(mode->actionQueue.getQueueClock(), 0);
    EXPECT_TRUE(mode->items.getPendingItems().empty());
    EXPECT_TRUE(mode->items.getPocketItems().empty());
    EXPECT_EQ(taken.sprite->getParent(), nullptr) << "the items are taken off the screen";
    EXPECT_EQ(lying.sprite->getParent(), nullptr);
    EXPECT_TRUE(mode->player1->suggestions.empty());
    EXPECT_FALSE(mode->hints.isArmed());
    EXPECT_EQ(mode->shotsLeft, 5);
    EXPECT_EQ(mode->player1->score, 0);
    EXPECT_EQ(mode->remainingBalls.size(), 3u);
    settle();
    EXPECT_TRUE(ends.empty()) << "the lost attempt's end never plays";
    EXPECT_EQ(mode->shotsLeft, 5);
    // A ball may have no marker node yet, so the pointer is tested before its visibility.
    EXPECT_FALSE(mode->balls[2]->marker && mode->balls[2]->marker->isVisible()) << "no stale hint pulses";
}

// Both conditions are needed for a mark: the first suggestion must be a direct pot, and it must
// name a ball. The chain case does name ball 2 and still leaves it unmarked.
TEST_F(ChallengeTest, ATurnMarksTheBallOfTheFirstSuggestedPot)
{
    ASSERT_NE(play({rowOf(3)}), nullptr);
    const struct {
        const char* name;
        int kind;
        bool withBall;
        bool marked;
    } cases[] = {
        {"a direct pot", kShotDirectPot, true, true},
        {"a chain", kShotChain, true, false},
        {"a pot without its ball", kShotDirectPot, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the marker showing, which would make the two unmarked cases fail.
        mode->balls[2]->hideMarker();
        ShotCandidate first;
        first.kind = c.kind;
        first.objectBall = c.withBall ? mode->balls[2] : nullptr;
        mode->player1->suggestions = {first};
        mode->setTurn(mode->player1);
        EXPECT_EQ(mode->balls[2]->marker && mode->balls[2]->marker->isVisible(), c.marked);
    }
}

// Stars matter only after the last level: level 41 leads to 42 whatever is stored. From the last
// level the search takes the lowest level below three stars, and a level with no entry counts as
// one, so both {0: 3, 1: 3, 2: 1} and {0: 3, 1: 3} give 2.
TEST_F(ChallengeTest, TheNextLevelIsTheFollowingOneOrTheFirstWithoutThreeStars)
{
    ASSERT_NE(play({rowOf(1)}), nullptr);
    const int last = LevelCatalog::getLevelCount() - 1;
    const struct {
        int level;
        std::vector<std::pair<int, int>> stars;
        int next;
    } cases[] = {
        {0, {}, 1},
        {41, {{0, 3}}, 42},
        {last, {}, 0},
        {last, {{0, 3}, {1, 3}, {2, 1}}, 2},
        {last, {{0, 3}, {1, 3}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto& stored = LevelResultsStore::getInstance()->levelStars;
        stored.clear();
        for (auto [level, stars] : c.stars) stored[level].set(stars);
        // Set directly, without starting the level, because selectNextLevel needs only the number
        // and the stored stars.
        mode->level = c.level;
        EXPECT_EQ(mode->selectNextLevel(), c.next);
    }
}

// Plays real strokes through the shot controller and the table's simulation instead of filling in
// the shot record by hand, so striking, rolling, judging and the queued end are exercised
// together.
TEST_F(ChallengeTest, TheFirstLevelIsLostByShotsThatMissAndWonByOneStraightAtItsBall)
{
    ASSERT_NE(play({}), nullptr);  // the shipped levels
    ASSERT_EQ(mode->remainingBalls.size(), 1u);
    BallSprite* ball = mode->remainingBalls[0];
    // Taken before the misses move the cue ball, to compare with the retry.
    const Vec2 cueSpot = game->table->cueBall->getPosition();

    // Soft shots away from the ball touch nothing: two shots each, and the
    // third leaves none.
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(ends.empty()) << n;
        // Half a turn from the direction of the ball sends the cue ball straight away from it.
        // Three such fouls take the shots from 5 to 3, to 1 and to 0.
        shot().setAngle(shot().angleTo(ball->getPosition()) + 3.1415927f);
        shot().setForce(8);
        shot().shoot();
        rollToRest(game->table);
        // No turn follows the third miss, so waiting for the controls there would only run out the
        // full 600 frames.
        if (n < 2) waitForTurn();
    }
    waitForEnd();
    EXPECT_EQ(ends, std::vector<Player*>{nullptr});
    EXPECT_TRUE(ball->onTable);

    // waitForEnd returns at once while ends holds anything, so the loss must be removed before the
    // retry.
    ends.clear();
    startLevel(0);
    EXPECT_EQ(game->table->cueBall->getPosition(), cueSpot) << "the retry starts from the level's spot";
    shot().aimAt(ball->getPosition());
    shot().setForce(45);
    shot().shoot();
    rollToRest(game->table);
    waitForEnd();
    EXPECT_FALSE(ball->onTable);
    EXPECT_EQ(ends, std::vector<Player*>{mode->player1});
    // One ball at 100 plus five unused shots at 50 each makes 350, above the one-ball target of
    // 300, hence three stars.
    EXPECT_EQ(mode->player1->score, 350);
    EXPECT_EQ(mode->player1->stars, 3);
    LevelResultsStore* results = LevelResultsStore::getInstance();
    EXPECT_EQ(results->highestUnlockedLevel.get(), 1);
    EXPECT_EQ(results->levelStars[0].get(), 3);
}
