#pragma once
// GridPopup: the list popup's cells in lines of columnCount cells across the
// scroll direction (rows of a vertical list, columns of a horizontal one),
// 8 points apart; cell i sits in line i / columnCount at place i %
// columnCount. visibleItemCount counts lines. The column count and the item
// size apply to the cells made after them.

#include "screens/ListPopup.h"

class GridPopup : public ListPopup {
public:
    static constexpr int kDefaultColumns = 3;

    static GridPopup* create();

    // At least 1.
    void setColumnCount(int count);
    int getColumnCount() const { return columnCount; }

protected:
    void placeCell(engine::ui::Layout* cell) override;
    engine::Size listSizeFor(const engine::Size& item) const override;

private:
    // The size of one line of cells.
    engine::Size lineSize(const engine::Size& item) const;

    int columnCount = kDefaultColumns;
};
