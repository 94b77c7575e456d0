// Players on a real table node: the Player base, the planner's picture of a
// Table, and planned shots played through the controls a game screen hands
// over (here a recording of them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "play/ComputerPlayer.h"
#include "play/PlanTable.h"
#include "play/PlayerControls.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/Physics.h"
#include "table/Table.h"

using engine::Vec2;

namespace {

constexpr float kPx = Physics::kPixelsPerMetre;

// What a player asked of the shot controls, in order.
class RecordedControls : public PlayerControls {
public:
    explicit RecordedControls(Table* t) : table(t) {}
    Table* getTable() override { return table; }
    void aimAt(const Vec2& p) override { calls.push_back("aim " + str(p)); }
    void tweenAimAt(const Vec2& p, std::function<void()> done) override
    {
        calls.push_back("tween aim " + str(p));
        pending.push_back(std::move(done));
    }
    void setSpin(const Vec2& s) override { calls.push_back("spin " + str(s)); }
    void setForce(float power) override { calls.push_back("force " + std::to_string(static_cast<int>(power))); }
    void tweenForce(float power, std::function<void()> done) override
    {
        calls.push_back("tween force " + std::to_string(static_cast<int>(power)));
        pending.push_back(std::move(done));
    }
    void shoot() override { calls.push_back("shoot"); }

    // Ends the oldest running tween.
    void finishTween()
    {
        ASSERT_FALSE(pending.empty());
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done();
    }

    static std::string str(const Vec2& v) { return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)); }

    Table* table;
    std::vector<std::string> calls;
    std::vector<std::function<void()>> pending;
};

class Human : public Player {
public:
    using Player::Player;
    int getPlayerKind() const override { return kPlayerHuman; }
};

class PlayersOnATable : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameUtils::g_tableSpec = TableSpec{};
        GameUtils::g_shotRecord = ShotRecord{};
        std::srand(1);
        engine::Engine::reset();
        auto* director = engine::Director::getInstance();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/ball_overlays.json");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/table_overlays.json");
        CueStick::loadCatalogue();
        scene = engine::Scene::create();
        scene->retain();
        table = Table::create();
        ASSERT_NE(table, nullptr);
        scene->addChild(table, 1);
        director->runWithScene(scene);
        director->stepFrames(1);
    }
    void TearDown() override
    {
        BallSprite::trayLink = {};
        engine::Engine::reset();
        scene->release();
        GameUtils::g_shotRecord = ShotRecord{};
    }

    engine::Scene* scene = nullptr;
    Table* table = nullptr;
};

}  // namespace

TEST_F(PlayersOnATable, PlanTableFromATablePicturesItsBallsAndTargets)
{
    BallSprite* one = table->addBall(1, Vec2(300, 100));
    BallSprite* two = table->addBall(2, Vec2(600, 200));
    BallSprite* three = table->addBall(3, Vec2(700, 400));
    two->hide();
    PlanTable plan = PlanTable::fromTable(*table, {three, one, nullptr});  // a ball it does not hold is left out
    ASSERT_EQ(plan.balls.size(), table->balls.size());
    for (size_t i = 0; i < plan.balls.size(); ++i) {
        SCOPED_TRACE(i);
        BallSprite* b = table->balls.items()[i];
        EXPECT_EQ(plan.balls[i].ball, b);
        EXPECT_EQ(plan.balls[i].sprite, b);
        EXPECT_EQ(plan.balls[i].position, b->getPhysicsPosition());
        EXPECT_EQ(plan.balls[i].onTable, b->onTable);
    }
    ASSERT_GE(plan.cueBall, 0);
    EXPECT_EQ(plan.balls[plan.cueBall].sprite, table->cueBall);
    ASSERT_EQ(plan.targets.size(), 2u);
    EXPECT_EQ(plan.balls[plan.targets[0]].sprite, three);
    EXPECT_EQ(plan.balls[plan.targets[1]].sprite, one);
    EXPECT_FALSE(plan.balls[plan.indexOf(two)].onTable);

    plan.moveBall(plan.cueBall, Vec2(150, 350));
    EXPECT_EQ(table->cueBall->getPosition(), Vec2(150, 350)) << "the sprite moves";
    EXPECT_NEAR(table->cueBall->body->GetPosition().x, 150 / kPx, 1e-5f) << "and its body";
    EXPECT_EQ(plan.balls[plan.cueBall].position, Vec2(150, 350) / kPx);
}

TEST_F(PlayersOnATable, PlannerPlacesTheTablesCueBall)
{
    BallSprite* one = table->addBall(1, Vec2(300, 150));
    ComputerPlayer planner(PlanTable::fromTable(*table, {one}));
    EXPECT_EQ(planner.targets, std::vector<BallSprite*>{one});
    planner.placeCueBall();
    const Vec2 spot = table->cueBall->getPosition();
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
    player.targets = {table->addBall(1, Vec2(300, 100))};
    player.potCount = 3;
    player.setCombo(2);
    player.setBestStreak(4);
    player.setFirstRunFlag(true);
    player.setScore(120);
    player.setStars(2);
    player.setAuxValue(9);
    player.setSuggestions({ShotCandidate{}});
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
    const std::vector<std::string> once = {"aim 500,200", "spin 0,0", "force 55", "shoot"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(controls.calls, twice);
}

TEST_F(PlayersOnATable, ComputerTurnTurnsRaisesAndStrikesAfterEachTween)
{
    BallSprite* one = table->addBall(1, Vec2(300, 150));
    GameUtils::g_skillLevel = 2;
    GameUtils::g_shotRecord.ballInHand = true;
    RecordedControls controls(table);
    ComputerPlayer planner(PlanTable::fromTable(*table, {one}));
    planner.setControls(&controls);
    planner.startTurn();
    EXPECT_FALSE(table->isSpotBlocked(table->cueBall->getPosition() / kPx, table->cueBall));
    ASSERT_EQ(controls.calls.size(), 1u);
    EXPECT_EQ(controls.calls[0].rfind("tween aim ", 0), 0u);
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
    auto* planner = new ComputerPlayer(PlanTable::fromTable(*table, {one}));
    planner->setControls(&controls);
    planner->startTurn();
    delete planner;
    controls.finishTween();
    EXPECT_EQ(controls.calls.size(), 1u) << "no spin, power or strike";
}
