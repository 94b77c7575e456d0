/*
 * The map tests put a level map on a running scene and drive it through scroll calls, jumps and
 * simulated touches, moving time on with frames(). They then compare the container's x, the pooled
 * cells, the buttons and the arrows with positions worked out from level numbers. Fling speed and
 * newly unlocked levels are global state, so a fling's speed is read straight after the release,
 * before another frame changes it. The two tracker tests at the end need no scene and step a
 * manual clock by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "map_fixture.h"
#include "screens/BackgroundStrip.h"
#include "screens/VelocityTracker.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

constexpr const char* kFlingKey = "map_fling";

std::string numberOf(ui::Button* b)
{
    auto* label = dynamic_cast<Label*>(b->getRendererNormal()->getChildByName("number"));
    return label ? label->getString() : "<none>";
}

Node* overlayOf(BackgroundStrip* strip, int segment)
{
    // A cell's tag is kCellTagBase plus its segment. Hidden cells are passed over, so a segment
    // that is not on show gives nullptr even if a pooled cell still carries its tag.
    for (Node* cell : strip->cells)
        if (cell->isVisible() && cell->getTag() - CellStrip::kCellTagBase == segment)
            return cell->getChildByName("shine");
    return nullptr;
}

// The visible area needs at most one cell more than fit in its width.
void expectSmallPools(LevelMapNode* map)
{
    for (CellStrip* strip :
         std::vector<CellStrip*>{map->backStrip, map->middleStrip, map->buttonStrip, map->frontStrip})
        EXPECT_LE(strip->cells.size(), 2u);
}

// Every shown button sits where its level belongs and shows its number.
void expectRightNumbers(LevelMapNode* map, int& buttonsSeen)
{
    // The count adds up over calls, so a caller can prove that buttons were really checked and the
    // loops were not just empty. A failed ASSERT leaves only this helper, and the calling test
    // runs on.
    LevelButtonStrip* strip = map->buttonStrip;
    for (Node* cell : strip->cells) {
        if (!cell->isVisible()) continue;
        const int segment = cell->getTag() - CellStrip::kCellTagBase;
        for (auto& [slot, button] : strip->buttons[cell]) {
            if (!button->isVisible()) continue;
            // Levels count from 0 and the printed number from 1: segment 3, slot 4 is level 34,
            // and its button reads 35.
            const int level = segment * 10 + slot;
            ASSERT_EQ(LevelButtonStrip::getButtonLevel(button), level);
            ASSERT_EQ(numberOf(button), std::to_string(level + 1));
            // The place is reached by two routes, through the recycled cell and through the
            // strip's own formula. A cell left at an old segment's position would make them
            // differ.
            const Vec2 at = cell->convertToWorldSpace(button->getPosition());
            const Vec2 want = strip->convertToWorldSpace(strip->levelPosition(static_cast<uint32_t>(level)));
            ASSERT_NEAR(at.x, want.x, 0.01f);
            ++buttonsSeen;
        }
    }
}

TEST_F(MapTest, ScrollingFarBothWaysRecyclesASmallPool)
{
    makeMap(0, 400);
    int buttonsSeen = 0;
    const float far = centred(380);
    // The container's x falls as the view moves to higher levels, so the way out scrolls by
    // negative amounts until level 380 is centred.
    while (scrollX() > far) {
        map->scrollBy(-700);
        frames(1);
        expectSmallPools(map);
        expectRightNumbers(map, buttonsSeen);
    }
    // -scrollMin is the largest x the map may take. The last step of 900 is cut off there, which
    // ends the loop.
    while (scrollX() < -map->scrollMin) {
        map->scrollBy(900);
        frames(1);
        expectSmallPools(map);
        expectRightNumbers(map, buttonsSeen);
    }
    EXPECT_GT(buttonsSeen, 400);
}

TEST_F(MapTest, CellsAreLaidOutAsTheMapEnters)
{
    // The map is built without makeMap, which would run a frame and so hide whether entering the
    // scene alone fills the strips.
    map = LevelMapNode::create();
    map->setCurrentLevel(3);
    map->jumpToLevel(3);
    scene->addChild(map);  // no frame yet: the first one must show the map whole
    for (CellStrip* strip :
         std::vector<CellStrip*>{map->backStrip, map->middleStrip, map->buttonStrip, map->frontStrip})
        EXPECT_FALSE(strip->cells.empty());
    int shown = 0;
    expectRightNumbers(map, shown);
    EXPECT_GT(shown, 3);
}

TEST_F(MapTest, NearBoundKeepsTheFirstLevelsOffTheLeftEdge)
{
    makeMap(0);
    // scrollMin is 905.5 - 320 = 585.5, so x stops at -585.5. The jump to level 0 already rests
    // there, and a push of 5000 cannot move it further.
    EXPECT_FLOAT_EQ(scrollX(), kWidth / 4 - 905.5f);
    map->scrollBy(5000);
    EXPECT_FLOAT_EQ(scrollX(), kWidth / 4 - 905.5f);
    EXPECT_GT(buttonOnScreen(0).x, 0.0f);
}

TEST_F(MapTest, FocusCentresTheLevel)
{
    // The focus is separate from the current level: level 3 stays current while the view opens on
    // level 57.
    makeMap(3, 200, 57);
    EXPECT_FLOAT_EQ(buttonOnScreen(57).x, kWidth / 2);
    EXPECT_NEAR(buttonOnScreen(57).y, map->buttonStrip->levelPosition(57).y, 0.01f);
}

TEST_F(MapTest, TapSelectsAnUnlockedLevel)
{
    makeMap(12);
    std::vector<int> selected;
    map->levelSelected = [&](int level) { selected.push_back(level); };
    struct Case {
        uint32_t level;
        Vec2 slip;  // how far the finger moves before it lifts
        bool selects;
    } cases[] = {
        {12, {0, 0}, true},
        {10, {6, 6}, true},
        {11, {12, 0}, false},
        {13, {0, 0}, false},
    };
    // Level 12 is the last unlocked one. A slip of 6 by 6 still counts as a tap, while 12 along x
    // does not, even on the unlocked level 11; level 13 is locked and ignores a clean tap.
    for (const Case& c : cases) {
        selected.clear();
        // Jumping back undoes any scrolling by the case before, and the frame lays the cells out
        // before the button's place is read.
        map->jumpToLevel(12);
        frames(1);
        const Vec2 at = buttonOnScreen(c.level);
        down(at);
        move(at + c.slip);
        up(at + c.slip);
        EXPECT_EQ(selected, c.selects ? std::vector<int>{static_cast<int>(c.level)} : std::vector<int>{})
            << "level " << c.level;
        frames(30);
    }
}

TEST_F(MapTest, TapOnTheClothNudgesTheMapAndSettles)
{
    makeMap(40);
    const float before = scrollX();
    down(Vec2(640, 40));
    up(Vec2(640, 40));
    frames(1);
    const float dt = director()->getAnimationInterval();
    // A still finger releases at speed 0. One frame of the 2000 deceleration gives 2000 * dt, and
    // moving at that for one frame gives dt * dt * 2000, about 0.56 pixels at 60 frames a second.
    EXPECT_NEAR(scrollX(), before + dt * dt * 2000, 1e-3f);
    EXPECT_FALSE(map->container->isScheduled(kFlingKey));
    frames(30);
    EXPECT_NEAR(scrollX(), before + dt * dt * 2000, 1e-3f);
}

TEST_F(MapTest, FlingSlowsToRest)
{
    makeMap(100);
    const float start = scrollX();
    // Five moves of 30 scroll the map by 90 only: the first leaves the slop, the second sets the
    // starting point, and three steps remain. Divided over four samples that is -1350 pixels a
    // second.
    drag(Vec2(900, 360), -30, 5);
    // The first move only leaves the tap slop; the last four are samples.
    const float v0 = LevelMapNode::g_flingVelocity;
    EXPECT_NEAR(v0, -3 * 30 * 60 / 4.0f, 0.5f);
    EXPECT_FLOAT_EQ(LevelMapNode::g_flingDeceleration, 2000);
    float lastX = scrollX();
    float lastSpeed = std::fabs(v0);
    int moving = 0;
    // The limit of 600 frames ends the loop if the fling never comes to rest.
    while (map->container->isScheduled(kFlingKey) && moving < 600) {
        frames(1);
        // The last step, whose speed crossed zero, may go back a fraction of a pixel.
        if (LevelMapNode::g_flingVelocity < 0) {
            EXPECT_LE(scrollX(), lastX);
        }
        EXPECT_LT(std::fabs(LevelMapNode::g_flingVelocity), lastSpeed + 1e-3f);
        lastX = scrollX();
        lastSpeed = std::fabs(LevelMapNode::g_flingVelocity);
        ++moving;
    }
    // 1350 / 2000 s is 0.675 s, or about 40 frames.
    EXPECT_NEAR(moving, std::fabs(v0) / 2000 * 60, 2);
    // v^2 / 2a, within a frame's worth of the discrete steps.
    EXPECT_NEAR(start - 90 - scrollX(), v0 * v0 / 4000, std::fabs(v0) / 60);
    frames(60);
    EXPECT_FLOAT_EQ(scrollX(), lastX);
}

TEST_F(MapTest, FastFlingStartsAtTheCapAndStopsAtTheFarBound)
{
    makeMap(15, 20);
    // Uncapped, the samples would give 3 * 250 * 60 / 4 = 11250 pixels a second.
    drag(Vec2(900, 360), -250, 5);
    EXPECT_FLOAT_EQ(LevelMapNode::g_flingVelocity, -3000);
    frames(200);
    EXPECT_FALSE(map->container->isScheduled(kFlingKey));
    EXPECT_GE(scrollX(), -map->scrollMax);
    // The map may rest short of the bound by less than one frame's travel at the cap, which is 50
    // pixels.
    EXPECT_LT(scrollX(), -map->scrollMax + 3000.0f / 60);
}

TEST_F(MapTest, JumpArrowsLeadBackToTheCurrentLevel)
{
    makeMap(50);
    struct Case {
        uint32_t lookAt;
        bool left, right;
    } cases[] = {{50, false, false}, {52, false, false}, {100, true, false}, {5, false, true}};
    // An arrow shows while its hidden value is 0. Level 52 is near enough to 50 to need none; from
    // 100 the way back is left, from 5 it is right.
    for (const Case& c : cases) {
        map->jumpToLevel(c.lookAt);
        frames(20);
        EXPECT_EQ(map->leftArrow->hidden == 0, c.left) << "looking at " << c.lookAt;
        EXPECT_EQ(map->rightArrow->hidden == 0, c.right) << "looking at " << c.lookAt;
    }
    // This relies on the last case, which left the view at level 5 with the right arrow showing.
    EffectButton* arrow = map->rightArrow;
    const Vec2 at = arrow->getParent()->convertToWorldSpace(arrow->home);
    down(at);
    up(at);
    frames(25);
    EXPECT_FLOAT_EQ(scrollX(), centred(50));
    EXPECT_FLOAT_EQ(buttonOnScreen(50).x, kWidth / 2);
    EXPECT_EQ(map->rightArrow->hidden, 1);
}

TEST_F(MapTest, NewlyUnlockedGatesBlinkInOnceAndLeaveTheSet)
{
    g_newlyUnlockedLevels = {7, 8, 12};
    makeMap(8);
    EXPECT_TRUE(map->buttonStrip->revealPending == false);  // the current level's lock has started opening
    // The entry and first frame have already taken 7 and 12 out of the set; 8, the current level,
    // is still there.
    EXPECT_EQ(g_newlyUnlockedLevels, (std::set<int>{8}));
    Node* revealing = overlayOf(map->middleStrip, 1);
    ASSERT_NE(revealing, nullptr);
    EXPECT_FALSE(revealing->isVisible());
    EXPECT_TRUE(overlayOf(map->frontStrip, 0)->isVisible());  // gate 2: unlocked before
    frames(150);
    EXPECT_TRUE(revealing->isVisible());
    EXPECT_EQ(revealing->getOpacity(), 255);
    EXPECT_TRUE(overlayOf(map->frontStrip, 1)->isVisible());
}

TEST_F(MapTest, DecorationsOfLockedSegmentsStayDark)
{
    makeMap(25);
    map->jumpToLevel(60);
    frames(1);
    Node* dark = overlayOf(map->middleStrip, 6);
    // A missing cell would also give nothing lit, so the overlay must exist before its darkness
    // means anything.
    ASSERT_NE(dark, nullptr);
    EXPECT_FALSE(dark->isVisible());
    EXPECT_EQ(LevelMapNode::decorationVariant(6), LevelMapNode::decorationVariant(6));
    // Negative segments count too, since a strip can show cells left of 0. A plain remainder would
    // fail there: -3 % 4 is -3 in C++.
    for (int i = -3; i < 40; ++i) {
        const int v = LevelMapNode::decorationVariant(i);
        EXPECT_TRUE(v >= 1 && v <= 4) << i;
    }
}

TEST(VelocityTrackerTest, AveragesStepsOverTheSamples)
{
    Clock::setManual(true);
    VelocityTracker tracker;
    const int64_t frame = static_cast<int64_t>(tracker.frameInterval * 1e6);
    for (int i = 0; i < 5; ++i) {
        tracker.push(Vec2(10.0f * static_cast<float>(i), 0));
        Clock::advance(static_cast<double>(frame) / 1e6);
    }
    // The steps add up to 40 and are divided by the five samples, not the four gaps: 40 * 60 / 5 =
    // 480.
    EXPECT_NEAR(tracker.getVelocity().x, 480, 0.01f);
    // Older samples beyond five drop out.
    tracker.push(Vec2(100, 0));
    EXPECT_EQ(tracker.samples.size(), 5u);
    // The sample at 0 has dropped out, so the steps run from 10 to 100: 90 * 60 / 5 = 1080.
    EXPECT_NEAR(tracker.getVelocity().x, (100 - 10) * 60.0f / 5, 0.5f);
}

TEST(VelocityTrackerTest, APauseDropsTheEarlierSamples)
{
    Clock::setManual(true);
    VelocityTracker tracker;
    tracker.push(Vec2(0, 0));
    Clock::advance(tracker.frameInterval);
    tracker.push(Vec2(50, 0));
    Clock::advance(3 * tracker.frameInterval);
    // A gap of one frame keeps the earlier samples, a gap of three drops them. The one sample left
    // has no step to measure, so a finger that rests before lifting gives no speed.
    EXPECT_EQ(tracker.push(Vec2(60, 0)), 1u);
    EXPECT_EQ(tracker.getVelocity(), Vec2::ZERO);
    tracker.clear();
    EXPECT_EQ(tracker.getVelocity(), Vec2::ZERO);
}

}  // namespace
