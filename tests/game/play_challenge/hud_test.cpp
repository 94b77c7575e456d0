// The challenge HUD: the score's stars by share of the target, the bar and
// counters moving only in queued steps in the order they were queued, the
// marks lit as the bar passes them, and a new level's reset.
#include <gtest/gtest.h>

#include "SceneTest.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "play/ChallengeHud.h"
#include "play/HumanPlayer.h"

using engine::Node;

namespace {

std::string labelOf(Node* n)
{
    if (auto* t = dynamic_cast<engine::ui::Text*>(n)) return t->getString();
    if (auto* l = dynamic_cast<engine::Label*>(n)) return l->getString();
    return "?";
}

bool lit(const ChallengeHud& hud, int i)
{
    Node* on = hud.getStarMark(i)->getChildByName("on");
    return on && on->isVisible() && hud.starLit[i];
}

class HudTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/game.json");
        hud = std::make_unique<ChallengeHud>(&player, queue);
        ASSERT_NE(hud->getPanel(), nullptr);
        scene->addChild(hud->getPanel());
        queue.setHost(hud->getPanel(), "queue");
        hud->resetLevelHud(5, 4, 600);
    }
    HumanPlayer player{nullptr};
    ActionQueue queue;
    std::unique_ptr<ChallengeHud> hud;
};

}  // namespace

TEST(ChallengeScore, StarsByShareOfTheTarget)
{
    struct Case {
        int old, points, target;
        bool changes;
        float to;
        int stars;
    } cases[] = {
        {0, 100, 300, true, 33.333f, 1},   // exactly a third
        {0, 99, 300, true, 33.0f, -1},     // below a third the stars stay
        {100, 100, 300, true, 66.667f, 2},
        {0, 999, 1000, true, 99.9f, 3},    // 99.9 % is three stars
        {400, 300, 600, true, 100, 3},     // beyond the target: the bar stops at 100
        {600, 100, 600, false, 0, -1},     // already full: nothing
        {100, -200, 600, true, 0, -1},     // never below 0
        {0, -50, 600, false, 0, -1},
        {100, 0, 600, false, 0, -1},
        {100, 100, 0, false, 0, -1},       // no target: nothing, no division
    };
    for (const Case& c : cases) {
        const ChallengeHud::BarMove m = ChallengeHud::barMove(c.old, c.points, c.target);
        SCOPED_TRACE(testing::Message() << c.old << " + " << c.points << " of " << c.target);
        EXPECT_EQ(m.changes, c.changes);
        if (!c.changes) continue;
        EXPECT_NEAR(m.to, c.to, 0.01f);
        EXPECT_EQ(m.stars, c.stars);
    }
}

TEST_F(HudTest, CountersAndBarMoveInQueuedOrder)
{
    EXPECT_EQ(labelOf(hud->getShotsCounter()), "5");
    EXPECT_EQ(labelOf(hud->getBallsCounter()), "4");
    player.setScore(0);
    hud->showBalls(3);
    hud->addPoints(200);  // 33.3 %: the score and the first star at once
    hud->showShots(3);
    EXPECT_EQ(player.getScore(), 200);
    EXPECT_EQ(player.getStars(), 1);
    EXPECT_EQ(labelOf(hud->getShotsCounter()), "5") << "nothing shows before the queue runs";
    EXPECT_EQ(hud->getScoreBar()->getPercent(), 0);
    queue.runActionQueue();
    frames(1);  // the balls counter's pop starts
    frames(30);
    EXPECT_EQ(labelOf(hud->getBallsCounter()), "3");
    EXPECT_EQ(labelOf(hud->getShotsCounter()), "5") << "the shots wait behind the bar's 0.8 x 0.49 s";
    frames(60);
    EXPECT_NEAR(hud->getScoreBar()->getPercent(), 33.33f, 0.01f);
    EXPECT_TRUE(lit(*hud, 0)) << "the bar lit the mark it passed";
    EXPECT_FALSE(lit(*hud, 1));
    EXPECT_EQ(labelOf(hud->getShotsCounter()), "3");
    EXPECT_FALSE(queue.isRunning());
}

TEST_F(HudTest, ANewLevelStartsClean)
{
    hud->showShots(1);
    hud->showShots(0);
    hud->addPoints(600);
    EXPECT_EQ(player.getStars(), 3);
    queue.runActionQueue();
    frames(3);
    queue.clear();  // a restart in the middle of the steps
    hud->resetLevelHud(5, 2, 400);
    EXPECT_EQ(hud->getTargetScore(), 400);
    EXPECT_EQ(player.getStars(), 0);
    frames(120);
    EXPECT_EQ(hud->getScoreBar()->getPercent(), 0) << "the old attempt's bar step never runs";
    EXPECT_EQ(labelOf(hud->getShotsCounter()), "5");
    EXPECT_EQ(labelOf(hud->getBallsCounter()), "2");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(lit(*hud, i));
}

TEST_F(HudTest, SetStarsLightsUpToNAndDarkensTheRest)
{
    for (int n : {2, 3, 0, 5, -1, 1}) {
        hud->setStars(n);
        const int expected = std::clamp(n, 0, 3);
        EXPECT_EQ(player.getStars(), expected);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lit(*hud, i), i < expected) << n << " mark " << i;
    }
}
