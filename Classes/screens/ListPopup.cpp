/*
 * Loads a popup layout and fills its list view with tappable cells of one size. The size comes
 * first: layoutForItemSize or fillItems stores it, and appendCell builds each later cell from it
 * through makeItem and placeCell. The cells vector follows the list in index order, so a cell's
 * tag, its place in the vector and the index passed to onSelect agree. selectItem keeps the
 * highlights in step with selectedIndex, and onCellTapped adds the report to the caller.
 */
#include "screens/ListPopup.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

const Rect kItemInsets(100, 20, 10, 10);
const Color4B kHighlight(249, 199, 62, 255);
const Size kBoxMargin(100, 85);
constexpr float kListBottom = 3;
constexpr float kTitleBelowTop = 31;
constexpr int kContentZ = 1;

}  // namespace

ListPopup* ListPopup::create() { return createAutoreleased<ListPopup>(); }

bool ListPopup::init()
{
    if (!PopupLayer::init()) return false;
    visibleItemCount = kDefaultVisibleItems;
    showSelection = true;
    const char* file = TextTable::getText(text_list_layout);
    Node* layout = LayoutLoader::load(file);
    // A layout that did not load, a missing node and a node of another type all end as null here
    // and make init fail, which is why the other methods use listView without a check.
    listView =
        layout ? dynamic_cast<ui::ListView*>(layout->getChildByName(TextTable::getText(text_list_view_node))) : nullptr;
    if (!listView) {
        logMessage(LogLevel::Error, "list popup: no list view in %s", file);
        return false;
    }
    // The title is looked up through box, so this call has to come first.
    setBox(layout);
    titleNode = box->getChildByName(TextTable::getText(text_title_member));
    listView->setVisible(true);
    listView->setItemsMargin(kItemMargin);
    listView->setCascadeOpacityEnabled(true);
    return true;
}

void ListPopup::setDirection(Direction direction)
{
    listView->setDirection(direction);
    if (direction == Direction::HORIZONTAL) listView->setScrollBarEnabled(false);
}

void ListPopup::setTitle(const std::string& text) { GameUtils::setLabelText(titleNode, text); }

// Only the scrolling direction is multiplied. At the default 6.5 items, a 100 x 40 cell gives a
// vertical list of 100 x 260 or a horizontal one of 650 x 40.
Size ListPopup::listSizeFor(const Size& item) const
{
    if (listView->getDirection() == Direction::HORIZONTAL) return Size(item.width * visibleItemCount, item.height);
    return Size(item.width, item.height * visibleItemCount);
}

// Call this after setDirection and setVisibleItemCount, which both feed listSizeFor, and before
// filling the list, since cells already made keep their old size.
void ListPopup::layoutForItemSize(const Size& size)
{
    itemSize = size;
    const Size list = listSizeFor(size);
    const Size outer = list + kBoxMargin;
    listView->setContentSize(list);
    box->setContentSize(outer);
    if (Node* background = box->getChildByName(TextTable::getText(text_list_background_node))) {
        background->setContentSize(outer);
        background->setPosition(outer.width * 0.5f, outer.height * 0.5f);
    }
    // Anchored at its bottom centre, the list grows upward from a fixed edge. A list 260 high
    // gives a box 345 high, with the list from 3 to 263 and the title at 314.
    listView->setAnchorPoint(Vec2(0.5f, 0));
    listView->setPosition(outer.width * 0.5f, kListBottom);
    if (titleNode) titleNode->setPosition(outer.width * 0.5f, outer.height - kTitleBelowTop);
    boxSize = outer;
    fitBox();
}

ui::Layout* ListPopup::makeItem(int index, const Size& size, bool selected)
{
    auto* cell = ui::Layout::create();
    cell->setBackGroundImage(TextTable::getText(text_list_item_image));
    cell->setBackGroundImageScale9Enabled(true);
    cell->setBackGroundImageCapInsets(kItemInsets);
    cell->setContentSize(size);
    cell->setEnabled(true);
    cell->setTouchEnabled(true);
    // selectItem compares this tag with the selected index, so it must equal the cell's position
    // in cells.
    cell->setTag(index);
    auto* highlight = LayerColor::create(kHighlight, size.width, size.height);
    highlight->setName(TextTable::getText(text_list_highlight_node));
    highlight->setVisible(selected);
    cell->addChild(highlight);
    cell->addClickEventListener([this, index](Ref*) { onCellTapped(index); });
    return cell;
}

void ListPopup::placeCell(ui::Layout* cell) { listView->pushBackCustomItem(cell); }

// The list and the vector are emptied together: cells holds plain pointers to the list's children,
// which could dangle once the list lets them go.
void ListPopup::removeCells()
{
    listView->removeAllItems();
    cells.clear();
    selectedIndex = -1;
}

void ListPopup::appendCell(bool selected)
{
    // The index is the count before the push, so a fourth cell gets 3.
    ui::Layout* cell = makeItem(getItemCount(), itemSize, false);
    cells.push_back(cell);
    placeCell(cell);
    // Selecting has to wait until the cell is in the vector, because selectItem treats an index
    // that getCell cannot find as no selection.
    if (selected) selectItem(cell->getTag());
}

void ListPopup::fillItems(int count, const Size& size, int selected)
{
    removeCells();
    itemSize = size;
    // A selected value outside the range, such as -1, matches no i, so the -1 set by removeCells
    // stands.
    for (int i = 0; i < count; ++i) appendCell(i == selected);
}

void ListPopup::addItem(int index, Node* node, bool selected)
{
    if (index < 0 || !node) return;
    while (getItemCount() <= index) appendCell(false);
    // The loop above has made the index valid: asking for 5 in a list of 2 appends cells 2 to 5.
    ui::Layout* cell = cells[index];
    if (Node* old = cell->getChildByName(TextTable::getText(text_list_content_node))) old->removeFromParent();
    // The name lets a later addItem find and replace this node; it overwrites a name the caller
    // gave it.
    node->setName(TextTable::getText(text_list_content_node));
    node->setPosition(cell->getContentSize().width * 0.5f, cell->getContentSize().height * 0.5f);
    cell->addChild(node, kContentZ);
    if (selected) selectItem(index);
}

void ListPopup::setItems(const std::vector<Node*>& nodes, int selected)
{
    removeCells();
    // This only warns: filling goes on, with cells of zero size.
    if (itemSize == Size::ZERO) logMessage(LogLevel::Warning, "list popup: items set before an item size");
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int index = static_cast<int>(i);
        if (nodes[i])
            addItem(index, nodes[i], index == selected);
        else
            appendCell(index == selected);
    }
}

void ListPopup::setItems(int count, const std::function<Node*(int)>& factory, int selected)
{
    removeCells();
    for (int i = 0; i < count; ++i) {
        Node* node = factory ? factory(i) : nullptr;
        if (node)
            addItem(i, node, i == selected);
        else
            appendCell(i == selected);
    }
}

ui::Layout* ListPopup::getCell(int index) const
{
    return index >= 0 && index < getItemCount() ? cells[index] : nullptr;
}

void ListPopup::selectItem(int index)
{
    // The loop below visits every cell, so the old highlight goes out in the same pass. With
    // showSelection off the index is still kept but nothing lights up, and -1 matches no cell
    // because tags start at 0.
    selectedIndex = getCell(index) ? index : -1;
    const char* name = TextTable::getText(text_list_highlight_node);
    for (ui::Layout* cell : cells)
        if (Node* highlight = cell->getChildByName(name))
            highlight->setVisible(showSelection && cell->getTag() == selectedIndex);
}

void ListPopup::onCellTapped(int index)
{
    // The selection changes before the report, so a handler that calls getSelectedIndex gets the
    // new index.
    selectItem(index);
    if (onSelect) onSelect(index);
}
