// Shot hints on a game screen: planned only over targets still in play and
// from a cue ball back on the table, drawn as gold lines for an armed hint
// and cleared by the shot, and a shot struck along the first hint pots the
// ball it names into the pocket it names.
#include <gtest/gtest.h>

#include "../play_game/game_fixture.h"
#include "engine/EventListener.h"
#include "foundation/TextTable.h"
#include "play/ShotHints.h"
#include "table/AimGuideNode.h"
#include "table/BallSprite.h"
#include "table/GuideShapesNode.h"
#include "engine/ui/ImageView.h"

using engine::Vec2;

namespace {

// Both tests pass remaining to the planner as the balls still in play. It is empty until openTable
// fills it, so each test calls openTable once the screen is running.
class HintPlayTest : public GameTest {
protected:
    // Balls 1 and 2 and the cue ball on an open table, the rest off it.
    void openTable(GameScene& game)
    {
        GameMode& mode = *game.mode;
        // The loop starts at 3 because index 0 holds the cue ball, while balls 1 and 2 stay as
        // targets. With the rest of the rack hidden and three fixed places, the planner has open
        // paths to work with.
        for (int n = 3; n <= 15; ++n) mode.balls[n]->hide();
        mode.balls[1]->setBallPosition(Vec2(700, 140));
        mode.balls[2]->setBallPosition(Vec2(300, 330));
        game.table->cueBall->setBallPosition(Vec2(500, 250));
        remaining = {mode.balls[1], mode.balls[2]};
    }
    // Needs a guide that exists: getGuide() is null until an armed hint is shown, and it is
    // followed here without a check. isVisible() adds 1 or 0 for each line, so a line that is kept
    // but hidden does not count.
    int visibleLines(const ShotHints& hints) const
    {
        int n = 0;
        for (auto* line : hints.getGuide()->getShapes()->getLines()) n += line->isVisible();
        return n;
    }
    std::vector<BallSprite*> remaining;
};

}  // namespace

TEST_F(HintPlayTest, HintsPlanOnlyTargetsStillInPlayFromACueBallOnTheTable)
{
    TextTable::getText(text_first);
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    openTable(*game);
    Player& human = *game->mode->player1;
    // Ball 1 stays on the table and among the player's targets; its absence from this list is what
    // must keep it out of the plan.
    const std::vector<BallSprite*> onlyTwo = {game->mode->balls[2]};  // ball 1 removed by an item
    for (const ShotCandidate& s : ShotHints::plan(game->table, human.targets, onlyTwo))
        EXPECT_NE(s.objectBall, game->mode->balls[1]) << "a removed ball is no target, though still on the table";

    game->table->cueBall->takeOffTable();  // scratched
    EXPECT_TRUE(ShotHints::plan(game->table, human.targets, remaining).empty()) << "nothing plans from off the table";
    EXPECT_TRUE(ShotHints::respotScratchedCueBall(*game->table));
    EXPECT_TRUE(game->table->cueBall->onTable);
    EXPECT_FALSE(ShotHints::respotScratchedCueBall(*game->table)) << "only a scratched cue ball moves";
    EXPECT_FALSE(ShotHints::plan(game->table, human.targets, remaining).empty());
}

TEST_F(HintPlayTest, AShotAlongTheFirstHintPotsTheBallItNames)
{
    TextTable::getText(text_first);
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    openTable(*game);
    Player& human = *game->mode->player1;
    ShotHints::computeShotSuggestions(game, human, remaining);
    // A copy, as is stroke below, so the pocketed ball is compared with the hint exactly as it was
    // planned.
    const std::vector<ShotCandidate> hint = human.getSuggestions();
    ASSERT_FALSE(hint.empty());
    ASSERT_EQ(hint[0].kind, kShotDirectPot);

    ShotHints hints;
    hints.showAimHint(*game->table, hint);
    EXPECT_EQ(hints.getGuide(), nullptr) << "nothing is drawn before the hint is armed";
    hints.arm();
    hints.showAimHint(*game->table, hint);
    ASSERT_NE(hints.getGuide(), nullptr);
    EXPECT_EQ(hints.getGuide()->getParent(), game->table);
    EXPECT_EQ(hints.getGuide()->getOpacity(), ShotHints::kGuideOpacity);
    ASSERT_FALSE(hints.getDrawnAims().empty());
    EXPECT_LE(hints.getDrawnAims().size(), 3u);
    // Aim points are planned in metres and drawn in table points, 32 to the metre: a planned x of
    // 10 is drawn at 320.
    EXPECT_EQ(hints.getDrawnAims()[0], hint[0].aimPoint * 32);
    EXPECT_GE(visibleLines(hints), 2) << "the first hint's lines are drawn";

    std::vector<std::pair<BallSprite*, int>> pocketed;
    // Entries are added in the order the balls drop, so pocketed[0] is the first one in. The
    // callback holds a reference to this local vector, so the listener has to be removed before
    // the test returns.
    auto* listener = engine::EventListenerCustom::create(TextTable::getText(event_ball_pocketed), [&](engine::EventCustom* e) {
        auto* p = static_cast<BallPocketedEvent*>(e->getUserData());
        pocketed.push_back({p->ball, p->pocketIndex});
    });
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    ShotCandidate stroke = hint[0];
    stroke.power = 40;
    stroke.spin = Vec2();
    human.playShot(stroke);
    // The test reports the shot itself because this ShotHints is a local object. The lines are
    // hidden here, before the balls have come to rest, and the guide must stay for visibleLines to
    // read it.
    hints.onShotStarted();
    EXPECT_FALSE(hints.isArmed()) << "a hint is for one shot";
    EXPECT_EQ(visibleLines(hints), 0);
    rollToRest(game->table);
    director()->getEventDispatcher()->removeEventListener(listener);
    ASSERT_FALSE(pocketed.empty());
    EXPECT_EQ(pocketed[0].first, hint[0].objectBall);
    EXPECT_EQ(pocketed[0].second, hint[0].pocketIndex);
}
