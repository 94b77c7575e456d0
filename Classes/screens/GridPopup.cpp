/*
 * Reuses the list popup by making each list item a line that holds several cells. The list is
 * sized for whole lines, and cells are put into the newest line as they arrive.
 */
#include "screens/GridPopup.h"

#include <algorithm>

#include "engine/ui/Layout.h"

using namespace engine;

GridPopup* GridPopup::create() { return createAutoreleased<GridPopup>(); }

void GridPopup::setColumnCount(int count) { columnCount = std::max(1, count); }

Size GridPopup::lineSize(const Size& item) const
{
    // Gaps lie only between cells: three 210 x 64 cells in a row with 8-point gaps make a line of
    // 646 x 64.
    const float gaps = kItemMargin * static_cast<float>(columnCount - 1);
    if (listView->getDirection() == Direction::HORIZONTAL) return Size(item.width, item.height * columnCount + gaps);
    return Size(item.width * columnCount + gaps, item.height);
}

Size GridPopup::listSizeFor(const Size& item) const { return ListPopup::listSizeFor(lineSize(item)); }

void GridPopup::placeCell(ui::Layout* cell)
{
    const int index = cell->getTag();
    const int place = index % columnCount;
    // Cells must arrive in index order, as each joins the last line. With three columns, index 3
    // has place 0 and opens the second line.
    if (place == 0 || listView->getItems().empty()) {
        auto* line = ui::Layout::create();
        line->setContentSize(lineSize(itemSize));
        listView->pushBackCustomItem(line);
    }
    ui::Widget* line = listView->getItems().back();
    const Size step = itemSize + Size(kItemMargin, kItemMargin);
    // y grows upwards, so place 0 of a column starts at the top and later places step down.
    if (listView->getDirection() == Direction::HORIZONTAL)
        cell->setPosition(Vec2(0, line->getContentSize().height - itemSize.height - place * step.height));
    else
        cell->setPosition(Vec2(place * step.width, 0));
    line->addChild(cell);
}
