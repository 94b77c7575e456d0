// Pocket items, the HUD and hints in a running level: an item is taken by
// the next ball into its pocket and acts at its place in the judging; what
// was not taken is cleared; a shot's consequences play through the queue in
// their fixed order; a restart in the middle of them plays none; hints are
// planned from a cue ball back on the table and only for balls still to clear.
#include <gtest/gtest.h>

#include <algorithm>

#include "../play_game/game_fixture.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "foundation/TextTable.h"
#include "play/ChallengeMode.h"
#include "play/LevelCatalog.h"
#include "table/GuideShapesNode.h"
#include "table/PowerMeter.h"
#include "engine/ui/ImageView.h"

using engine::Vec2;
using K = PocketItemKind;

namespace {

class ItemsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        TextTable::getText(text_first);
        GameScene::modeFactory = nullptr;
        // Three balls on an open table; ball 1 lies on a straight pot.
        LevelRecord level;
        level.flags = 0;
        level.cueX = 0.504f;
        level.cueY = 0.508f;
        level.objectBalls = {{0.7056f, 0.2846f}, {0.3024f, 0.6707f}, {0.85f, 0.75f}};
        LevelCatalog::g_listedLevels = {level};
        GameUtils::g_currentLevel.set(0);
        game = runGame();
        ASSERT_NE(game, nullptr);
        mode = dynamic_cast<ChallengeMode*>(game->mode);
        ASSERT_NE(mode, nullptr);
        mode->onLevelEnd = [this](Player* winner) { ends.push_back(winner); };
    }
    void TearDown() override
    {
        LevelCatalog::g_listedLevels.clear();
        GameTest::TearDown();
    }

    void lay(K kind, int pocket) { ASSERT_TRUE(mode->items.place(kind, pocket, mode->createItemSprite(kind, pocket))); }
    // A shot that struck ball `first` and dropped `dropped` into `pocket`.
    void potShot(std::vector<int> dropped, int pocket, int first = 1)
    {
        mode->resetShotRecord(false);
        ShotRecord& r = GameUtils::g_shotRecord;
        r.firstBallHit = mode->balls[first];
        for (int n : dropped) {
            r.anyPocketed = true;
            r.pocketedBalls.push_back(mode->balls[n]);
            r.pocketedObjectBalls.push_back(mode->balls[n]);
            mode->balls[n]->hide();
            mode->onBallPocketed(mode->balls[n], pocket);
        }
    }
    std::string shotsShown() const
    {
        return static_cast<engine::ui::Text*>(mode->hud->getShotsCounter())->getString();
    }
    std::string ballsShown() const
    {
        return static_cast<engine::ui::Text*>(mode->hud->getBallsCounter())->getString();
    }
    bool controlsBack() const { return game->powerMeter->touchListener->isEnabled(); }

    GameScene* game = nullptr;
    ChallengeMode* mode = nullptr;
    std::vector<Player*> ends;
};

}  // namespace

TEST_F(ItemsTest, TheChallengeHudIsTheScreensHud)
{
    ASSERT_NE(mode->hud, nullptr);
    ASSERT_NE(mode->hud->getPanel(), nullptr);
    EXPECT_EQ(mode->hud->getPanel()->getParent(), game->hudNode);
    EXPECT_EQ(shotsShown(), "5");
    EXPECT_EQ(ballsShown(), "3");
    EXPECT_EQ(mode->queueNode(), mode->hud->getPanel());
}

TEST_F(ItemsTest, EachKindActsAtItsPlaceInTheJudging)
{
    struct Case {
        K kind;
        int shotsAfter;
        size_t ballsAfter;
        bool armed;
    } cases[] = {
        {K::ExtraShot, 6, 2, false},
        {K::TwoShotsLost, 3, 2, false},
        {K::RemoveRandomBall, 5, 1, false},
        {K::AimHint, 5, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        mode->startLevel(0);
        frames(70);
        lay(c.kind, 3);
        lay(K::TwoShotsLost, 0);  // not taken this shot
        potShot({1}, 3);
        EXPECT_TRUE(mode->items.getPocketItems().count(0)) << "the other pocket's item still lies";
        EXPECT_FALSE(mode->items.getPocketItems().count(3)) << "the ball took the item";
        EXPECT_EQ(mode->items.getPendingItems().size(), PocketItems::appliesAtOnce(c.kind) ? 0u : 1u);
        mode->judgeShot();
        EXPECT_EQ(mode->shotsLeft, c.shotsAfter);
        EXPECT_EQ(mode->remainingBalls.size(), c.ballsAfter);
        EXPECT_EQ(mode->removedByItems.size(), c.kind == K::RemoveRandomBall ? 1u : 0u);
        EXPECT_EQ(mode->hints.isArmed(), c.armed);
        EXPECT_TRUE(mode->items.getPendingItems().empty());
        EXPECT_TRUE(mode->items.getPocketItems().empty()) << "flags 0: what was not taken is cleared, none laid";
        frames(300);
        EXPECT_TRUE(controlsBack());
        EXPECT_EQ(shotsShown(), std::to_string(c.shotsAfter));
        EXPECT_EQ(ballsShown(), std::to_string(c.ballsAfter));
        if (c.armed) {
            EXPECT_FALSE(mode->hints.getDrawnAims().empty()) << "the hint is drawn after its flight";
        }
        for (BallSprite* removed : mode->removedByItems) {
            EXPECT_FALSE(removed->onTable) << "the removed ball went to the tray";
            for (const ShotCandidate& s : mode->player1->suggestions) EXPECT_NE(s.objectBall, removed);
        }
    }
    EXPECT_TRUE(ends.empty());
}

TEST_F(ItemsTest, AfterTwoPotsInARowAnExtraShotLiesInTheFirstSuggestedPocket)
{
    LevelCatalog::g_listedLevels[0].flags = pocketItemBit(K::ExtraShot);
    mode->startLevel(0);
    frames(70);
    potShot({2}, 5, 2);
    mode->judgeShot();
    EXPECT_TRUE(mode->items.getPocketItems().empty()) << "one pot is no run yet";
    frames(300);
    potShot({3}, 4, 3);
    mode->judgeShot();
    const auto& suggestions = mode->player1->suggestions;
    ASSERT_FALSE(suggestions.empty());
    ASSERT_EQ(suggestions[0].kind, kShotDirectPot);
    const auto& lying = mode->items.getPocketItems();
    ASSERT_EQ(lying.size(), 1u);
    const PocketItem& item = lying.begin()->second;
    EXPECT_EQ(item.kind, K::ExtraShot);
    EXPECT_EQ(item.pocket, suggestions[0].pocketIndex);
    ASSERT_NE(item.sprite, nullptr);
    EXPECT_EQ(item.sprite->getParent(), mode->hud->getPanel());
    EXPECT_EQ(item.sprite->getPosition(), mode->hud->pocketPoint(item.pocket));
}

TEST_F(ItemsTest, AShotsStepsPlayInTheirFixedOrder)
{
    lay(K::ExtraShot, 3);
    shot().setTouchEnabled(false);  // the strike took the controls
    potShot({1}, 3);
    mode->judgeShot();
    // Sampled each frame: when each counter's pop, the bar and the turn begin.
    int shotsAt = -1, ballsAt = -1, barAt = -1, turnAt = -1;
    for (int f = 1; f <= 300; ++f) {
        frames(1);
        if (shotsAt < 0 && mode->hud->getShotsCounter()->getScaleY() < 1) shotsAt = f;
        if (ballsAt < 0 && mode->hud->getBallsCounter()->getScaleY() < 1) ballsAt = f;
        if (barAt < 0 && mode->hud->getScoreBar()->getPercent() > 0) barAt = f;
        if (turnAt < 0 && controlsBack()) turnAt = f;
    }
    // The item is taken (0.4 s), its extra shot flies to the counter (0.8 s)
    // and counts, then the pot counts, then the bar, then the next turn.
    EXPECT_GE(shotsAt, 72);
    EXPECT_LT(shotsAt, ballsAt);
    EXPECT_LT(ballsAt, barAt);
    EXPECT_LT(barAt, turnAt);
    EXPECT_GE(turnAt - barAt, 21) << "the bar's step holds 0.8 x 0.49 s (23 frames) before the turn";
    EXPECT_EQ(shotsShown(), "6");
    EXPECT_EQ(ballsShown(), "2");
}

TEST_F(ItemsTest, ARestartDuringTheStepsPlaysNoneOfThem)
{
    mode->shotsLeft = 1;
    lay(K::RemoveRandomBall, 3);
    potShot({1}, 3);
    mode->resetShotRecord(false);  // a foul: no ball hit
    mode->judgeShot();
    ASSERT_GT(mode->actionQueue.size(), 0u);
    frames(5);  // the take-up has begun; the lost result waits in the queue
    mode->startMatch();  // the quit popup's restart
    EXPECT_EQ(mode->actionQueue.size(), 0u);
    frames(400);
    EXPECT_TRUE(ends.empty()) << "the last attempt's loss never shows";
    EXPECT_EQ(shotsShown(), "5");
    EXPECT_EQ(ballsShown(), "3");
    EXPECT_EQ(mode->remainingBalls.size(), 3u);
    EXPECT_TRUE(controlsBack());
}

TEST_F(ItemsTest, AScratchIsBackOnTheTableBeforeTheHintsArePlanned)
{
    potShot({2}, 5, 2);
    GameUtils::g_shotRecord.cueBallPocketed = true;
    game->table->cueBall->takeOffTable();
    mode->judgeShot();
    EXPECT_TRUE(game->table->cueBall->onTable);
    ASSERT_FALSE(mode->player1->suggestions.empty());
    EXPECT_NE(mode->player1->suggestions[0].kind, kShotFallback);
    const Vec2 spot = game->table->cueBall->getPosition();
    frames(300);
    EXPECT_EQ(game->table->cueBall->getPosition(), spot) << "the continue step leaves it there";
    EXPECT_TRUE(controlsBack());
}
