// The hint the level challenge would show, played: on every listed level and
// a run of generated ones, a shot struck along the skilled planner's first
// direct-pot suggestion pots the ball it names in the pocket it names.
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/TextTable.h"
#include "plan_fixture.h"
#include "play/LevelCatalog.h"
#include "play/SkilledComputerPlayer.h"

using engine::Vec2;

namespace {

constexpr float kFirmStroke = 40;

void placeLevel(PlanFixture& f, const LevelRecord& level)
{
    const float w = f.spec.tableWidth, h = f.spec.tableHeight;
    f.add({0, Vec2(level.cueX * w, level.cueY * h)});
    for (size_t k = 0; k < level.objectBalls.size(); ++k)
        f.add({BallNumber(k + 1), Vec2(level.objectBalls[k].x * w, level.objectBalls[k].y * h)});
}

}  // namespace

TEST(ShotHints, FirstDirectPotSuggestionOfEveryLevelPots)
{
    TextTable::getText(text_first);
    int played = 0;
    for (unsigned n = 0; n < 140; ++n) {
        SCOPED_TRACE(testing::Message() << "level " << n);
        const LevelRecord& level = LevelCatalog::getLevel(n);
        PlanFixture plan({});
        placeLevel(plan, level);
        std::srand(n + 1);
        SkilledComputerPlayer planner(plan.table());
        planner.chooseShot();
        if (planner.directShots.empty() || planner.directShots[0].kind != kShotDirectPot) continue;
        ShotCandidate hint = planner.directShots[0];
        hint.power = kFirmStroke;
        hint.spin = Vec2();
        PlanFixture table({});
        placeLevel(table, level);
        const ShotResult result = table.play(hint);
        EXPECT_EQ(result.firstHit, hint.objectBall->ballNumber);
        EXPECT_TRUE(result.dropped(hint.objectBall->ballNumber, hint.pocketIndex))
            << "ball " << hint.objectBall->ballNumber << " into pocket " << hint.pocketIndex;
        ++played;
    }
    EXPECT_GT(played, 100) << "most levels open with a direct pot";
}
