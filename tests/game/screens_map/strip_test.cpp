/*
 * These tests take the map's strips apart: how many cells a view needs, how the pool is reused,
 * where buttons stand and what a filled cell shows. The button tests skip the recycling and call
 * createCell, addChild and fillCell themselves, so they choose the segment. Level count, current
 * level and the pending flags are set on the strip before a fill, because the fill turns them into
 * button state. The marker and the lock then change over the frames that follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "foundation/LevelResultsStore.h"
#include "map_fixture.h"
#include "screens/CellStrip.h"
#include "screens/LevelButtonStrip.h"

using namespace engine;

namespace {

// The label of a button's number, its lock, its star and its star count.
std::string numberOf(ui::Button* b)
{
    auto* label = dynamic_cast<Label*>(b->getRendererNormal()->getChildByName("number"));
    return label ? label->getString() : "<none>";
}
// The star and its count are children of the button itself, unlike the number, which belongs to
// the normal renderer.
bool starsShown(ui::Button* b) { return b->getChildByName("star")->isVisible(); }
std::string starCount(ui::Button* b) { return dynamic_cast<Label*>(b->getChildByName("stars"))->getString(); }

TEST(CellStripFormula, CellsCoverTheVisibleWidth)
{
    // The count covers the cell under the left edge through the one under the right edge. From
    // -100 the view ends at 1180 and touches cells -1 and 0; from 10 it ends at 1290 and touches
    // three cells of 500.
    struct Case {
        float x, width, cell;
        int count;
    } cases[] = {
        {-100, 1280, 1811, 2},  // one cut cell on each side
        {0, 1280, 1811, 1},     {1000, 1280, 1811, 2}, {3 * 1811, 1280, 1811, 1},
        {-1811, 1280, 1811, 1}, {600, 1211, 1811, 1},  // ends exactly on the cell edge
        {10, 1280, 500, 3},     {0, 1280, 0, 0},       // no cell width, no cells
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellStrip::cellsNeeded(Rect(c.x, 0, c.width, 720), c.cell), c.count)
            << "x " << c.x << " width " << c.width << " cell " << c.cell;
}

class CellStripTest : public MapTest {};

TEST_F(CellStripTest, PoolIsReusedAndNeverGrowsPastWhatTheAreaNeeds)
{
    auto* strip = createAutoreleased<CellStrip>();
    ASSERT_NE(strip, nullptr);
    // The width must be set before the first recycling, since a width of 0 asks for no cells.
    strip->cellWidth = 1811;
    scene->addChild(strip);
    // Indices round down, also below zero: -40000 / 1811 is about -22.09, which lies in cell -23.
    // At 40000 the view ends at 41280, before cell 23 starts at 41653, so one cell is enough; at
    // 40500 it ends at 41780 and needs both.
    struct Step {
        float x;
        std::vector<int> indices;  // the segment of each shown pool cell, in pool order
    } steps[] = {
        {-100, {-1, 0}}, {0, {0}}, {40000, {22}}, {40500, {22, 23}}, {-40000, {-23, -22}}, {1811, {1}},
    };
    for (const Step& s : steps) {
        strip->recycleCells(Rect(s.x, 0, 1280, 720));
        // The first step needs two cells. Where a later one needs a single cell, the other is
        // hidden and kept, so the size stays at 2.
        ASSERT_EQ(strip->cells.size(), 2u) << "at " << s.x;
        std::vector<int> shown;
        for (Node* cell : strip->cells) {
            if (!cell->isVisible()) continue;
            const int index = cell->getTag() - CellStrip::kCellTagBase;
            shown.push_back(index);
            EXPECT_FLOAT_EQ(cell->getPositionX(), 1811.0f * static_cast<float>(index));
        }
        // The order counts as well: the pool's earlier cell must hold the lower segment.
        EXPECT_EQ(shown, s.indices) << "at " << s.x;
    }
}

class ButtonStripTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        strip = LevelButtonStrip::create();
        ASSERT_NE(strip, nullptr);
        // The cell width is set here by hand, before any cell is made.
        strip->cellWidth = 1811;
        scene->addChild(strip);
    }
    // A new cell of the strip filled for segment `index`.
    Node* filled(int index)
    {
        // Each call makes another cell, so a test can hold several segments at once or fill the
        // same cell again through fillCell.
        Node* cell = strip->createCell();
        strip->addChild(cell);
        strip->fillCell(cell, index);
        return cell;
    }
    std::vector<ui::Button*> shownButtons(Node* cell)
    {
        // The table is keyed by cell, then by slot. The number lists in the tests expect the slots
        // in rising order.
        std::vector<ui::Button*> out;
        for (auto& [slot, button] : strip->buttons[cell])
            if (button->isVisible()) out.push_back(button);
        return out;
    }
    LevelButtonStrip* strip = nullptr;
};

TEST_F(ButtonStripTest, ButtonsStandOnTheZigZagPath)
{
    // The path climbs over five slots and comes down over five, mirrored about the middle of the
    // cell: the x of slots 0 and 9, 132 and 1679, add up to 1811, as do those of slots 4 and 5.
    const Vec2 slots[] = {{132, 174},  {301, 272.5f},  {470, 371},  {639, 469.5f},  {808, 568},
                          {1003, 568}, {1172, 469.5f}, {1341, 371}, {1510, 272.5f}, {1679, 174}};
    for (uint32_t i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(strip->levelPosition(i).x, slots[i].x) << i;
        EXPECT_FLOAT_EQ(strip->levelPosition(i).y, slots[i].y) << i;
    }
    // Level 23 is slot 3 of segment 2, so it stands two whole cells further on than level 3, at
    // the same height.
    EXPECT_FLOAT_EQ(strip->levelPosition(23).x, 2 * 1811 + 639);
    EXPECT_FLOAT_EQ(strip->levelPosition(23).y, 469.5f);
}

TEST_F(ButtonStripTest, ShortSegmentsStillHaveFinitePlaces)
{
    // So few levels leave a side of the path with one place or none, where a spacing divided by
    // the number of gaps would turn into infinity or NaN. Two segments are tried for each size.
    for (uint32_t n : {1u, 2u, 3u}) {
        strip->levelsPerSegment = n;
        for (uint32_t level = 0; level < 2 * n; ++level) {
            const Vec2 p = strip->levelPosition(level);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << n << " per segment, level " << level;
        }
    }
}

TEST_F(ButtonStripTest, SegmentsHoldTheirLevelsAndNothingPastTheLast)
{
    struct Case {
        uint32_t count;
        int segment;
        std::vector<std::string> numbers;  // shown buttons, by slot; empty: cell hidden
    } cases[] = {
        {200, -1, {}},
        {200, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {200, 19, {"191", "192", "193", "194", "195", "196", "197", "198", "199", "200"}},
        {200, 20, {}},
        {195, 19, {"191", "192", "193", "194", "195"}},
    };
    // With 195 levels, segment 19 starts at level 190 and keeps five buttons. Segment 20 would
    // start at level 200, past the end of 200 levels, so its whole cell hides, as does segment -1.
    for (const Case& c : cases) {
        strip->levelCount = c.count;
        Node* cell = filled(c.segment);
        EXPECT_EQ(cell->isVisible(), !c.numbers.empty()) << "segment " << c.segment;
        if (!cell->isVisible()) continue;
        std::vector<std::string> numbers;
        for (ui::Button* b : shownButtons(cell)) {
            numbers.push_back(numberOf(b));
            EXPECT_EQ(LevelButtonStrip::getButtonLevel(b) + 1, std::stoi(numberOf(b)));
        }
        EXPECT_EQ(numbers, c.numbers) << "segment " << c.segment << " of " << c.count;
    }
}

TEST_F(ButtonStripTest, LastSegmentRefilledWithFewerLevelsHidesTheRest)
{
    Node* cell = filled(19);
    ASSERT_EQ(shownButtons(cell).size(), 10u);
    // Level 197 is slot 7 of segment 19. The current level must reach it, because a locked button
    // shows no stars.
    LevelResultsStore::getInstance()->levelStars[197].set(3);
    strip->currentLevel = 199;
    strip->fillCell(cell, 19);
    ASSERT_TRUE(starsShown(strip->buttons[cell][7]));
    strip->levelCount = 195;
    strip->fillCell(cell, 19);
    EXPECT_EQ(shownButtons(cell).size(), 5u);
    // The star is checked by itself: a refilled cell must switch it off along with its button, or
    // the old segment's stars could turn up again.
    EXPECT_FALSE(starsShown(strip->buttons[cell][7]));
}

TEST_F(ButtonStripTest, UnlockedButtonsShowTheirStarsLockedOnesTheLock)
{
    auto& stars = LevelResultsStore::getInstance()->levelStars;
    stars[3].set(2);
    stars[15].set(3);  // beyond the unlocked levels: not shown
    strip->currentLevel = 12;
    // With no marker pending, filling the current level's segment leaves the marker out of this
    // test.
    strip->markerPending = false;
    Node* first = filled(0);
    Node* second = filled(1);
    for (Node* cell : {first, second}) {
        for (ui::Button* b : shownButtons(cell)) {
            const int level = LevelButtonStrip::getButtonLevel(b);
            // The current level itself counts as unlocked, so 12 is enabled and 13 is the first
            // with a lock.
            EXPECT_EQ(b->isEnabled(), level <= 12) << level;
            EXPECT_EQ(b->getRendererDisabled()->isVisible(), level > 12) << "lock of " << level;
            EXPECT_EQ(starsShown(b), level == 3) << level;
        }
    }
    EXPECT_EQ(starCount(strip->buttons[first][3]), "2");
    // Reading the stars adds no entry to the stored results.
    EXPECT_EQ(stars.size(), 2u);
}

TEST_F(ButtonStripTest, ThreeDigitNumbersStayOnTheBall)
{
    // Level 120 must lie inside the level count, or its button would be hidden instead of filled.
    strip->levelCount = 2000;
    Node* cell = filled(12);
    ui::Button* b = strip->buttons[cell][0];
    ASSERT_EQ(numberOf(b), "121");
    Node* label = b->getRendererNormal()->getChildByName("number");
    // The width on the ball is the label's content width times its scale. Long numbers are shrunk
    // to at most 80, while a single digit keeps scale 1.
    EXPECT_LE(label->getContentSize().width * label->getScale(), 80.0f);
    EXPECT_FLOAT_EQ(strip->buttons[filled(0)][0]->getRendererNormal()->getChildByName("number")->getScale(), 1.0f);
}

TEST_F(ButtonStripTest, MarkerComesInAfterTheFillOrAfterTheLockOpens)
{
    struct Case {
        bool reveal;
        int framesHidden;  // frames after the fill during which the marker is surely hidden
    } cases[] = {{false, 11}, {true, 71}};
    // Opening the lock puts the marker off by 60 frames, one second: it appears between frames 11
    // and 14 without a reveal and between 71 and 74 with one.
    for (const Case& c : cases) {
        // Each case needs a fresh strip, because a finished run has used up its pending marker.
        LevelButtonStrip* s = LevelButtonStrip::create();
        s->cellWidth = 1811;
        scene->addChild(s);
        std::vector<Vec2> shownAt;
        s->markerShown = [&](const Vec2& p) { shownAt.push_back(p); };
        s->currentLevel = 4;
        s->revealPending = c.reveal;
        Node* cell = s->createCell();
        s->addChild(cell);
        s->fillCell(cell, 0);
        ui::Button* current = s->buttons[cell][4];
        // The callback comes during the fill, with the marker's world position, long before the
        // marker itself is visible.
        ASSERT_EQ(shownAt.size(), 1u);
        EXPECT_EQ(shownAt[0], s->convertToWorldSpace(s->levelPosition(4)));
        // Until the lock has opened, the current level's button stays disabled although the level
        // is unlocked.
        EXPECT_EQ(current->isEnabled(), !c.reveal);
        frames(c.framesHidden);
        EXPECT_FALSE(s->marker->isVisible()) << "reveal " << c.reveal;
        frames(3);
        EXPECT_TRUE(s->marker->isVisible()) << "reveal " << c.reveal;
        EXPECT_TRUE(current->isEnabled());
        EXPECT_FALSE(s->markerPending);
        // A second fill of the same level places nothing again.
        s->fillCell(cell, 0);
        EXPECT_EQ(shownAt.size(), 1u);
    }
}

TEST_F(ButtonStripTest, LockOpeningShowsItsFrames)
{
    strip->currentLevel = 2;
    strip->revealPending = true;
    Node* cell = filled(0);
    auto* lock = dynamic_cast<Sprite*>(strip->buttons[cell][2]->getRendererDisabled()->getChildByName("lock"));
    ASSERT_NE(lock, nullptr);
    // Seven frames over 60 ticks last about 8.6 each, so tick 30 falls in the fourth, which runs
    // from about 25.7 to 34.3.
    frames(30);  // half of the second: the fourth of seven frames
    EXPECT_TRUE(lock->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("lock_open_4.png")));
    EXPECT_FALSE(strip->buttons[cell][2]->isEnabled());
    // That makes 62 frames in all, just past the full second, after which the button must accept
    // taps.
    frames(32);
    EXPECT_TRUE(strip->buttons[cell][2]->isEnabled());
    EXPECT_FALSE(strip->revealPending);
}

}  // namespace
