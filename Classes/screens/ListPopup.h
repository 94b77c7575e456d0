#pragma once
// ListPopup: a titled, scrolling list of items to choose from, from its
// layout (text 648: the list view 649, the title 48 and the background 651
// under the box).
//
// Items are cells of one size (layoutForItemSize sizes the list to show
// visibleItemCount of them, with the box round it): a cream card (text 652)
// tagged with its index, holding the caller's node (named text 654) at its
// centre and a gold highlight layer (653) shown on the selected cell while
// showSelection is set. Fill it with fillItems (empty cells), addItem,
// setItems (nodes, or a factory of one node per index). Cells made later
// take the item size set last.
//
// A tap on a cell (not a drag that scrolls the list) selects it and reports
// its index to onSelect. selectItem selects without reporting; an index
// outside the cells selects nothing.
//
// GridPopup (GridPopup.h) lays the same cells out in rows.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "ui/PopupLayer.h"

class ListPopup : public PopupLayer {
public:
    using Direction = engine::ui::ScrollView::Direction;
    static constexpr float kDefaultVisibleItems = 6.5f;
    static constexpr float kItemMargin = 8.0f;

    static ListPopup* create();

    // False (logged) when the layout does not load or lacks the list view.
    bool init() override;

    // Vertical (the default) or horizontal; horizontal also turns the scroll
    // bar off.
    void setDirection(Direction direction);
    void setVisibleItemCount(float count) { visibleItemCount = count; }
    void setShowSelection(bool show) { showSelection = show; }
    void setTitle(const std::string& text);
    // The list shows visibleItemCount items of this size along its
    // direction; the box and its background are the list plus (100, 85),
    // the list sits 3 points above the box's bottom edge and the title 31
    // points below its top.
    void layoutForItemSize(const engine::Size& size);

    // One cell, not yet in the list.
    engine::ui::Layout* makeItem(int index, const engine::Size& size, bool selected);
    // Every cell removed, then `count` empty ones; selectedIndex highlighted.
    void fillItems(int count, const engine::Size& size, int selectedIndex);
    // Empty cells are appended up to `index`; `node` goes into cell `index`
    // (replacing what it held). Nothing for a negative index or a null node.
    void addItem(int index, engine::Node* node, bool selected);
    void setItems(const std::vector<engine::Node*>& nodes, int selectedIndex);
    // factory(i) makes item i's node; a null node leaves its cell empty.
    void setItems(int count, const std::function<engine::Node*(int)>& factory, int selectedIndex);
    void selectItem(int index);

    int getItemCount() const { return static_cast<int>(cells.size()); }
    engine::ui::Layout* getCell(int index) const;
    int getSelectedIndex() const { return selectedIndex; }

    std::function<void(int)> onSelect;
    engine::ui::ListView* listView = nullptr;
    engine::Node* titleNode = nullptr;
    float visibleItemCount = kDefaultVisibleItems;
    bool showSelection = true;

protected:
    // Puts a new cell into the list view (the grid into its row).
    virtual void placeCell(engine::ui::Layout* cell);
    // The list's size for a cell size.
    virtual engine::Size listSizeFor(const engine::Size& item) const;
    void removeCells();
    void appendCell(bool selected);
    void onCellTapped(int index);

    std::vector<engine::ui::Layout*> cells;  // in index order; children of the list
    engine::Size itemSize;
    int selectedIndex = -1;
};
