/*
 * Covers an endless horizontal strip with just enough cells to fill the screen. Each update works
 * out the visible part in the strip's own coordinates, gives the pooled cells consecutive indices
 * from the first one in view, and has subclasses fill them. The debug overlay runs last, since it
 * reads the tags and positions that recycling has just set.
 */
#include "screens/CellStrip.h"

#include <cmath>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/StringUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {
constexpr float kCellHeight = 720;
constexpr float kDebugInset = 10;

// Divides by 2 to the power 31, so the result lies between 0 and 1.
float randomUnit() { return static_cast<float>(std::rand()) / 2147483648.0f; }
}  // namespace

bool CellStrip::init()
{
    if (!Node::init()) return false;
    cells.clear();
    cellWidth = 500;
    debug = false;
    debugColour = Color4F(randomUnit(), randomUnit(), randomUnit(), 1);
    return true;
}

void CellStrip::update(float)
{
    const Rect rect = getVisibleRect();
    recycleCells(rect);
    drawDebugOverlay(rect);
}

Node* CellStrip::createCell()
{
    Node* cell = Node::create();
    cell->setContentSize(Size(getCellWidth(), kCellHeight));
    return cell;
}

void CellStrip::fillCell(Node*, int) {}

// Converts two opposite screen corners into the strip's space; taking the smaller coordinate and
// the absolute size keeps the rectangle valid when the strip is mirrored.
Rect CellStrip::getVisibleRect() const
{
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 a = convertToNodeSpace(Vec2(0, 0));
    const Vec2 b = convertToNodeSpace(Vec2(visible.width, visible.height));
    return Rect(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Counts from the left edge of the first cell in view, not from the rectangle's edge, so a partly
// shown cell is included. With width 500, x 1200 and a view of 1280, the first cell is 2 and 1480
// / 500 rounds up to 3: cells 2 to 4 cover 1000 to 2500.
int CellStrip::cellsNeeded(const Rect& rect, float width)
{
    if (width == 0) return 0;
    const float first = std::floor(rect.origin.x / width);
    return static_cast<int>(std::ceil((rect.origin.x + rect.size.width - width * first) / width));
}

void CellStrip::recycleCells(const Rect& rect)
{
    const float width = getCellWidth();
    if (width == 0) return;
    // floor, not a plain cast, so that x = -100 gives cell -1; a cast would give 0 and leave a gap
    // at the left.
    const int first = static_cast<int>(std::floor(rect.origin.x / width));
    const int count = cellsNeeded(rect, width);
    // The pool only grows; cells beyond the count are hidden below and used again when the view
    // widens.
    while (static_cast<int>(cells.size()) < count) {
        Node* cell = createCell();
        addChild(cell);
        cells.push_back(cell);
    }
    for (size_t n = 0; n < cells.size(); ++n) {
        Node* cell = cells[n];
        if (static_cast<int>(n) >= count) {
            cell->setVisible(false);
            continue;
        }
        const int index = first + static_cast<int>(n);
        cell->setVisible(true);
        // Filled before the tag is set, so during fillCell the tag doesn't yet hold the new index.
        // When the first index changes, every cell in view takes a new one, so a fill must replace
        // all that the last one showed.
        fillCell(cell, index);
        cell->setTag(index + kCellTagBase);
        cell->setPosition(Vec2(width * static_cast<float>(index), 0));
    }
}

void CellStrip::drawDebugOverlay(const Rect&)
{
    const std::string drawName = TextTable::getText(text_debug_draw_node);
    const std::string labelName = TextTable::getText(text_number_node);
    auto* draw = dynamic_cast<DrawNode*>(getChildByName(drawName));
    if (!debug) {
        if (draw) draw->clear();
        // Cells outlive the debug mode, so their labels have to be taken off when it is switched
        // off.
        for (Node* cell : cells) cell->removeChildByName(labelName);
        return;
    }
    if (!draw) {
        draw = DrawNode::create();
        draw->setName(drawName);
        addChild(draw, 10);
    }
    draw->clear();
    for (size_t n = 0; n < cells.size(); ++n) {
        Node* cell = cells[n];
        if (!cell->isVisible()) continue;
        // A recycled cell keeps its label, which is found by name and only gets new text.
        auto* label = dynamic_cast<Label*>(cell->getChildByName(labelName));
        if (!label) {
            label = Label::createWithSystemFont("", TextTable::getText(text_default_string), 64);
            label->setName(labelName);
            label->setTextColor(Color4B(static_cast<uint8_t>(debugColour.r * 255),
                                        static_cast<uint8_t>(debugColour.g * 255),
                                        static_cast<uint8_t>(debugColour.b * 255), 255));
            cell->addChild(label);
        }
        const Size size = cell->getContentSize();
        label->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
        label->setString(StringUtils::format(TextTable::getText(text_format_debug_cell), static_cast<int>(n),
                                             cell->getTag() - kCellTagBase));
        const Vec2 origin = cell->getPosition();
        // The node belongs to the strip, so the frame is offset by the cell's position. A 500 by
        // 720 cell at index 2 gets one from (1010, 10) to (1490, 710).
        draw->drawRect(origin + Vec2(kDebugInset, kDebugInset),
                       origin + Vec2(size.width - kDebugInset, size.height - kDebugInset), debugColour);
    }
}
