// The list and grid popups: their size for an item size, cells and their
// highlight, selection by tap (not by a drag that scrolls), and the grid's
// lines of cells.
#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "screens/GridPopup.h"
#include "screens/ListPopup.h"

using namespace engine;

namespace {

// The expected sizes and positions in these tests follow from this one item size, 300 by 60. The
// fixture opens a popup on the screen and lets its animation end, after which a test sets
// direction and counts, lays the popup out, fills it and reads cells back. Selection is judged by
// which highlight nodes are visible, and taps are aimed at a cell's current place in the world.
// GridPopup goes through the same calls as ListPopup, with cells grouped into lines.
const Size kItem(300, 60);

class Lists : public DialogTest {
protected:
    // Runs 37 frames after opening so that the box has settled before a test measures or taps it.
    // A gtest ASSERT cannot be used in a function that returns a value, so a failed creation is
    // recorded and null returned for the caller to assert on.
    template <class Popup>
    Popup* make()
    {
        Popup* popup = Popup::create();
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        screen->addPopup(popup);
        popup->open();
        frames(framesFor(0.6));
        return popup;
    }
    // Looks at each cell's highlight node instead of the selected index, so a highlight left
    // behind on an earlier cell appears as a second entry.
    static std::vector<int> highlighted(const ListPopup* popup)
    {
        std::vector<int> out;
        for (int i = 0; i < popup->getItemCount(); ++i)
            if (popup->getCell(i)->getChildByName(TextTable::getText(text_list_highlight_node))->isVisible())
                out.push_back(i);
        return out;
    }
    static Node* label(int i) { return ui::Text::create("item " + std::to_string(i), "", 24); }
    // Converts from the cell's own space at the moment of the call, so the result follows
    // scrolling. A point taken before a scroll no longer lies on the cell.
    static Vec2 centreOf(const Node* cell)
    {
        return cell->convertToWorldSpace(Vec2(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
    }
};

TEST_F(Lists, SizesTheListAndBoxForTheItems)
{
    struct Case {
        ListPopup::Direction direction;
        float visible;
        Size list;
    };
    // The visible count multiplies only the side along the scroll direction: three items give 3 *
    // 60 = 180 in height, and 2.5 items sideways give 2.5 * 300 = 750 in width. The default height
    // of 390 is 6.5 items.
    const Case cases[] = {
        {ListPopup::Direction::VERTICAL, ListPopup::kDefaultVisibleItems, Size(300, 390)},
        {ListPopup::Direction::VERTICAL, 3, Size(300, 180)},
        {ListPopup::Direction::HORIZONTAL, 2.5f, Size(750, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible);
        ListPopup* popup = make<ListPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->visibleItemCount, ListPopup::kDefaultVisibleItems);
        popup->setDirection(c.direction);
        EXPECT_EQ(popup->listView->isScrollBarEnabled(), c.direction == ListPopup::Direction::VERTICAL);
        popup->setVisibleItemCount(c.visible);
        // Comes after the direction and the visible count, because both enter the computed size.
        popup->layoutForItemSize(kItem);
        // The box adds 100 to the width and 85 to the height, so a list of 300 by 180 sits in a
        // box of 400 by 265.
        const Size box = c.list + Size(100, 85);
        EXPECT_EQ(popup->listView->getContentSize(), c.list);
        EXPECT_EQ(popup->box->getContentSize(), box);
        EXPECT_EQ(popup->box->getChildByName(TextTable::getText(text_list_background_node))->getContentSize(), box);
        // The list is centred across and stands 3 above the bottom edge: (400 - 300) / 2 gives x =
        // 50 in that box.
        EXPECT_EQ(popup->listView->getBoundingBox().origin, Vec2((box.width - c.list.width) / 2, 3));
        // The title hangs from the top edge, at 265 - 31 = 234 in the same box.
        EXPECT_EQ(popup->titleNode->getPosition(), Vec2(box.width / 2, box.height - 31));
        screen->removePopup(popup);
    }
}

TEST_F(Lists, CellsHoldTheirNodesAndOneHighlight)
{
    ListPopup* popup = make<ListPopup>();
    ASSERT_NE(popup, nullptr);
    popup->layoutForItemSize(kItem);
    popup->fillItems(4, kItem, 2);
    ASSERT_EQ(popup->getItemCount(), 4);
    EXPECT_EQ(highlighted(popup), std::vector<int>{2});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(popup->getCell(i)->getTag(), i);
        EXPECT_EQ(popup->getCell(i)->getContentSize(), kItem);
    }

    Node* seventh = label(6);
    // With four cells present, index 6 first needs empty cells 4 and 5. The last argument selects
    // the new cell, which takes the highlight away from cell 2.
    popup->addItem(6, seventh, true);
    EXPECT_EQ(popup->getItemCount(), 7) << "empty cells up to the new one";
    EXPECT_EQ(popup->getCell(6)->getChildByName(TextTable::getText(text_list_content_node)), seventh);
    EXPECT_EQ(popup->getCell(5)->getChildByName(TextTable::getText(text_list_content_node)), nullptr);
    EXPECT_EQ(highlighted(popup), std::vector<int>{6});
    Node* replacement = label(60);
    // Index 6 already exists, so its node is exchanged and the number of cells stays the same.
    popup->addItem(6, replacement, false);
    EXPECT_EQ(seventh->getParent(), nullptr) << "a cell holds one node";
    popup->addItem(-1, label(0), true);
    // A missing node must be refused before the list is padded, or cells 7 and 8 would already
    // have been added.
    popup->addItem(8, nullptr, true);
    EXPECT_EQ(popup->getItemCount(), 7) << "a negative index or no node adds nothing";

    popup->selectItem(1);
    EXPECT_EQ(highlighted(popup), std::vector<int>{1});
    // An index past the end clears the selection instead of keeping cell 1 or moving to the
    // nearest cell.
    popup->selectItem(40);
    EXPECT_TRUE(highlighted(popup).empty()) << "no cell 40: nothing selected";
    EXPECT_EQ(popup->getSelectedIndex(), -1);
    popup->setShowSelection(false);
    popup->selectItem(3);
    EXPECT_TRUE(highlighted(popup).empty());
    EXPECT_EQ(popup->getSelectedIndex(), 3) << "selected, only not shown";

    // Replaces all seven cells with three. The null for index 1 leaves an empty cell in place, so
    // later items keep their index.
    popup->setItems(
        3, [](int i) { return i == 1 ? nullptr : label(i); }, 0);
    EXPECT_EQ(popup->getItemCount(), 3);
    EXPECT_EQ(popup->getCell(1)->getChildByName(TextTable::getText(text_list_content_node)), nullptr);
    EXPECT_NE(popup->getCell(2)->getChildByName(TextTable::getText(text_list_content_node)), nullptr);
}

TEST_F(Lists, TapSelectsAndReportsButADragOnlyScrolls)
{
    ListPopup* popup = make<ListPopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<int> picked;
    popup->onSelect = [&picked](int i) { picked.push_back(i); };
    // Three visible items make a window 180 high over six items of 360, which leaves 180 to
    // scroll.
    popup->setVisibleItemCount(3);
    popup->layoutForItemSize(kItem);
    popup->setItems({label(0), label(1), label(2), label(3), label(4), label(5)}, -1);
    EXPECT_TRUE(highlighted(popup).empty());

    tap(centreOf(popup->getCell(1)));
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_EQ(highlighted(popup), std::vector<int>{1});

    // Stored before the drag, since the cell moves with the list and its centre would change
    // during the loop.
    const Vec2 from = centreOf(popup->getCell(2));
    down(from);
    // Twenty steps of 12 make 240, more than the 180 available, so the list must end at its limit.
    for (int k = 1; k <= 20; ++k) move(from + Vec2(0, 12.0f * k));
    up(from + Vec2(0, 240));
    EXPECT_EQ(picked, std::vector<int>{1}) << "the drag scrolled the list and picked nothing";
    EXPECT_EQ(popup->listView->getScrolledPercentVertical(), 100);

    // Cell 5 lay outside the window before the drag; its centre is worked out again at its
    // scrolled position.
    tap(centreOf(popup->getCell(5)));
    EXPECT_EQ(picked, (std::vector<int>{1, 5})) << "scrolled into view and picked";
    EXPECT_EQ(highlighted(popup), std::vector<int>{5});
    EXPECT_FALSE(popup->closed);
}

TEST_F(Lists, GridPutsCellsInLinesOfItsColumnCount)
{
    struct Case {
        ListPopup::Direction direction;
        int columns;
        int cells;
        int lines;
    };
    // The number of lines is cells divided by columns, rounded up: 14 cells in threes make 5
    // lines, the last holding two. In a horizontal grid the column count is the number of cells
    // stacked in one line.
    const Case cases[] = {
        {ListPopup::Direction::VERTICAL, 3, 14, 5},
        {ListPopup::Direction::VERTICAL, 1, 2, 2},
        {ListPopup::Direction::HORIZONTAL, 2, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        GridPopup* grid = make<GridPopup>();
        ASSERT_NE(grid, nullptr);
        grid->setDirection(c.direction);
        grid->setColumnCount(c.columns);
        grid->setVisibleItemCount(2);
        grid->layoutForItemSize(kItem);
        const bool vertical = c.direction == ListPopup::Direction::VERTICAL;
        // A gap of 8 lies between neighbours but not at the ends: three columns span 3 * 300 + 2 *
        // 8 = 916, and two stacked cells span 2 * 60 + 8 = 128.
        const float across = (vertical ? kItem.width : kItem.height) * c.columns + 8 * (c.columns - 1);
        EXPECT_EQ(grid->listView->getContentSize(),
                  vertical ? Size(across, kItem.height * 2) : Size(kItem.width * 2, across));
        grid->fillItems(c.cells, kItem, 1);
        ASSERT_EQ(grid->listView->getItems().size(), static_cast<size_t>(c.lines));
        for (int i = 0; i < c.cells; ++i) {
            SCOPED_TRACE(i);
            ui::Layout* cell = grid->getCell(i);
            EXPECT_EQ(cell->getParent(), grid->listView->getItems()[i / c.columns]);
            const int place = i % c.columns;
            // Because y grows upwards, a horizontal grid counts down from the top: place 0 is at
            // 128 - 60 = 68 and place 1 at 0.
            const Vec2 expected = vertical ? Vec2(place * (kItem.width + 8), 0)
                                           : Vec2(0, across - kItem.height - place * (kItem.height + 8));
            EXPECT_EQ(cell->getPosition(), expected);
        }
        EXPECT_EQ(highlighted(grid), std::vector<int>{1});
        // The case with only two cells has no cell 2 to tap.
        if (c.cells > 2) {
            tap(centreOf(grid->getCell(2)));
            EXPECT_EQ(highlighted(grid), std::vector<int>{2}) << "a tap on a cell of a line picks that cell";
        }
        screen->removePopup(grid);
    }
    GridPopup* grid = make<GridPopup>();
    ASSERT_NE(grid, nullptr);
    // The column count divides cell indexes, so zero is raised to 1.
    grid->setColumnCount(0);
    EXPECT_EQ(grid->getColumnCount(), 1);
}

}  // namespace
