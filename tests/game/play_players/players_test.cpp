// Players on a real table node: the Player base, the planner's picture of a
// Table, and planned shots played through the controls a game screen hands
// over (here a recording of them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/ComputerPlayer.h"
#include "play/PlanTable.h"
#include "players_fixture.h"

TEST_F(PlayersOnATable, PlanTableFromATablePicturesItsBallsAndTargets)
{
    BallSprite* one = table->addBall(1, Vec2(300, 100));
    BallSprite* two = table->addBall(2, Vec2(600, 200));
    BallSprite* three = table->addBall(3, Vec2(700, 400));
    two->hide();
    // The order of the targets is the caller's, not the table's, and the checks below rely on
    // that: three comes before one.
    PlanTable plan = PlanTable::fromTable(*table, {three, one, nullptr});  // a ball it does not hold is left out
    // The plan keeps the table's balls index for index, the cue ball and the hidden ball included.
    // A hidden ball is only marked as off the table, as dropping it would shift the indices after
    // it.
    ASSERT_EQ(plan.balls.size(), table->balls.size());
    for (size_t i = 0; i < plan.balls.size(); ++i) {
        SCOPED_TRACE(i);
        BallSprite* b = table->balls.items()[i];
        EXPECT_EQ(plan.balls[i].ball, b);
        EXPECT_EQ(plan.balls[i].sprite, b);
        EXPECT_EQ(plan.balls[i].position, b->getPhysicsPosition());
        EXPECT_EQ(plan.balls[i].onTable, b->onTable);
    }
    // Stops the test before a negative index is used on the next line.
    ASSERT_GE(plan.cueBall, 0);
    EXPECT_EQ(plan.balls[plan.cueBall].sprite, table->cueBall);
    ASSERT_EQ(plan.targets.size(), 2u);
    EXPECT_EQ(plan.balls[plan.targets[0]].sprite, three);
    EXPECT_EQ(plan.balls[plan.targets[1]].sprite, one);
    EXPECT_FALSE(plan.balls[plan.indexOf(two)].onTable);

    // moveBall takes pixels, while the picture and the body hold metres. All three places have to
    // change together: the sprite, its body and the plan's own position.
    plan.moveBall(plan.cueBall, Vec2(150, 350));
    EXPECT_EQ(table->cueBall->getPosition(), Vec2(150, 350)) << "the sprite moves";
    EXPECT_NEAR(table->cueBall->body->GetPosition().x, 150 / kPx, 1e-5f) << "and its body";
    EXPECT_EQ(plan.balls[plan.cueBall].position, Vec2(150, 350) / kPx);
}

TEST_F(PlayersOnATable, PlannerPlacesTheTablesCueBall)
{
    BallSprite* one = table->addBall(1, Vec2(300, 150));
    ComputerPlayer planner(PlanTable::fromTable(*table, {one}));
    // The planner was given only a plan, so its list of target sprites has to come from the plan's
    // target indices.
    EXPECT_EQ(planner.targets, std::vector<BallSprite*>{one});
    planner.placeCueBall();
    const Vec2 spot = table->cueBall->getPosition();
    // Checked with the table's own spot test, not the planner's, so that the two must agree. The
    // cue ball is passed as ignored because it already lies on that spot.
    EXPECT_FALSE(table->isSpotBlocked(spot / kPx, table->cueBall));
    const ShotCandidate shot = planner.findDirectShots();
    EXPECT_EQ(shot.objectBall, one);
    EXPECT_LT(shot.cutCosine, -0.999f) << "a straight pot from the new spot";
}

TEST_F(PlayersOnATable, ClearResetsTheCountersAndKeepsSuggestionsAndOpponent)
{
    Human player(nullptr);
    Human other(nullptr);
    player.setOpponent(&other);
    // Every value that clear has to reset is first set to something other than its empty state,
    // otherwise the checks would pass without clear doing anything.
    player.targets = {table->addBall(1, Vec2(300, 100))};
    player.potCount = 3;
    player.setCombo(2);
    player.setBestStreak(4);
    player.setFirstRunFlag(true);
    player.setScore(120);
    player.setStars(2);
    player.setAuxValue(9);
    player.setSuggestions({ShotCandidate{}});
    // Ending the turn first makes turnEnded true, so the check after clear can tell whether clear
    // touched it. Only startTurn opens the turn again.
    player.endTurn();
    player.clear();
    EXPECT_TRUE(player.targets.empty());
    EXPECT_EQ(player.potCount, 0);
    EXPECT_EQ(player.getCombo(), 0);
    EXPECT_EQ(player.getBestStreak(), 0);
    EXPECT_FALSE(player.getFirstRunFlag());
    EXPECT_EQ(player.getScore(), 0);
    EXPECT_EQ(player.getStars(), 0);
    EXPECT_EQ(player.getAuxValue(), 0);
    EXPECT_EQ(player.getSuggestions().size(), 1u);
    EXPECT_EQ(player.getOpponent(), &other);
    EXPECT_TRUE(player.turnEnded) << "the turn bracket is the mode's";
    player.startTurn();
    EXPECT_FALSE(player.turnEnded);
}

TEST_F(PlayersOnATable, NearestBallIsNeverTheBallItselfOrOffTheTable)
{
    // From this ball the pocketed one is 20 pixels away, near and equal are both 60 and far is
    // 500. The pocketed ball would win if it were not skipped, and the tie goes to whichever comes
    // first in the list.
    BallSprite* from = table->addBall(1, Vec2(300, 200));
    BallSprite* pocketed = table->addBall(2, Vec2(320, 200));
    BallSprite* near = table->addBall(3, Vec2(300, 260));
    BallSprite* equal = table->addBall(4, Vec2(240, 200));
    BallSprite* far = table->addBall(5, Vec2(800, 200));
    pocketed->hide();
    struct Case {
        const char* name;
        std::vector<BallSprite*> list;
        BallSprite* nearest;
    };
    const Case cases[] = {
        {"nearest on the table", {far, pocketed, near, from}, near},
        {"of equal ones the earlier", {far, near, equal}, near},
        {"of equal ones the earlier, other order", {equal, near}, equal},
        {"only itself and a pocketed ball", {from, pocketed}, nullptr},
        {"nothing", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Player::findNearestBall(from, c.list), c.nearest);
    }

    Human player(nullptr);
    player.targets = {far, near};
    EXPECT_EQ(player.getBallNearestCueBall(), nullptr) << "no table without controls";
    RecordedControls controls(table);
    player.setControls(&controls);
    // The cue ball is now 50 pixels from far and over 450 from near, so the answer is the reverse
    // of the distances measured from ball 1.
    table->cueBall->setBallPosition(Vec2(750, 200));
    EXPECT_EQ(player.getBallNearestCueBall(), far);
}

TEST_F(PlayersOnATable, PlayedShotAimsSpinsPowersAndStrikesInThatOrder)
{
    Human player(nullptr);
    ShotCandidate shot;
    shot.aimPoint = Vec2(500, 200) / kPx;
    shot.spin = Vec2(0, 0);
    shot.power = 55;
    // In pixels, unlike the aim point, which is in metres. It is applied only while the ball is in
    // hand.
    shot.cuePosition = Vec2(100, 300);
    player.playShot(shot);  // without controls: nothing
    RecordedControls controls(table);
    player.setControls(&controls);
    const Vec2 cueBefore = table->cueBall->getPosition();
    player.playShot(shot);
    EXPECT_EQ(table->cueBall->getPosition(), cueBefore) << "not in hand";
    GameUtils::g_shotRecord.ballInHand = true;
    player.playShot(shot);
    EXPECT_EQ(table->cueBall->getPosition(), Vec2(100, 300));
    // Expected twice, for the two calls made with controls. The call without controls adds
    // nothing, and placing the cue ball leaves no entry because it moves the table's ball
    // directly.
    const std::vector<std::string> once = {"aim 500,200", "spin 0,0", "force 55", "shoot"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(controls.calls, twice);
}

TEST_F(PlayersOnATable, ComputerTurnTurnsRaisesAndStrikesAfterEachTween)
{
    BallSprite* one = table->addBall(1, Vec2(300, 150));
    // At level 2 the plain planner adds no aim error, so the planned straight pot is not turned.
    // SetUp does not reset the level, hence the last line of the test.
    GameUtils::g_skillLevel = 2;
    GameUtils::g_shotRecord.ballInHand = true;
    RecordedControls controls(table);
    ComputerPlayer planner(PlanTable::fromTable(*table, {one}));
    planner.setControls(&controls);
    planner.startTurn();
    EXPECT_FALSE(table->isSpotBlocked(table->cueBall->getPosition() / kPx, table->cueBall));
    ASSERT_EQ(controls.calls.size(), 1u);
    // Finding the prefix at position 0 means the text starts with it. The coordinates are left
    // open because they depend on where the cue ball was placed.
    EXPECT_EQ(controls.calls[0].rfind("tween aim ", 0), 0u);
    // Ending the aim tween makes the planner set the spin and start the force tween. The strike
    // waits for that second tween, and only then does the turn end.
    controls.finishTween();
    ASSERT_EQ(controls.calls.size(), 3u);
    EXPECT_EQ(controls.calls[1].rfind("spin ", 0), 0u);
    EXPECT_EQ(controls.calls[2], "tween force 100") << "a straight pot from the placed cue ball";
    EXPECT_FALSE(planner.turnEnded);
    controls.finishTween();
    EXPECT_EQ(controls.calls.back(), "shoot");
    EXPECT_TRUE(planner.turnEnded);
    GameUtils::g_skillLevel = 0;
}

TEST_F(PlayersOnATable, ComputerTurnOfAPlannerThatIsGoneDoesNothing)
{
    BallSprite* one = table->addBall(1, Vec2(300, 150));
    RecordedControls controls(table);
    // Created with new so that it can be deleted in the middle of its turn, while its aim callback
    // still waits in the controls, which outlive it.
    auto* planner = new ComputerPlayer(PlanTable::fromTable(*table, {one}));
    planner->setControls(&controls);
    planner->startTurn();
    delete planner;
    // Runs the callback of the deleted planner. It has to notice that the planner is gone before
    // using it, so the aim tween stays the only entry.
    controls.finishTween();
    EXPECT_EQ(controls.calls.size(), 1u) << "no spin, power or strike";
}
