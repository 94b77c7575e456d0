// The opening levels are what they claim to be: laid on the real table, the
// first ball of each drops into a pocket from one plain shot straight at it.
#include <gtest/gtest.h>

#include <cmath>

#include "../table_node/table_fixture.h"
#include "play/LevelCatalog.h"

namespace {

class OpeningLevel : public TableTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void TearDown() override
    {
        TableTest::TearDown();
        LevelCatalog::g_listedLevels.clear();
    }
};

}  // namespace

TEST_P(OpeningLevel, FirstBallDropsFromAStraightShot)
{
    const LevelRecord& level = LevelCatalog::getLevel(GetParam());
    ASSERT_FALSE(level.objectBalls.empty());
    std::vector<BallSprite*> balls;
    for (size_t k = 0; k < level.objectBalls.size(); ++k)
        balls.push_back(table->addBall(static_cast<int>(k + 1),
                                       engine::Vec2(level.objectBalls[k].x * kW, level.objectBalls[k].y * kH)));
    cue->setBallPosition(engine::Vec2(level.cueX * kW, level.cueY * kH));

    const engine::Vec2 to = balls[0]->getPosition() - cue->getPosition();
    table->shoot(45, std::atan2(to.y, to.x), engine::Vec2());
    runShot();
    EXPECT_FALSE(table->isSimulating);
    EXPECT_FALSE(balls[0]->onTable) << "ball 1 dropped";
    EXPECT_TRUE(cue->onTable) << "the cue ball stayed up";
}

INSTANTIATE_TEST_SUITE_P(Levels1To5, OpeningLevel, ::testing::Values(0u, 1u, 2u, 3u, 4u));
