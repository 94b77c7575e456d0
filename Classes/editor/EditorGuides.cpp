// The guide panel (layout text 415 at the bottom of the game screen): user
// guides drawn by touch on the table (lines, rectangles, ellipses; with
// Shift held a drawn guide keeps to the axes or a diagonal), the three guide
// layers shown or hidden, undo, redo and clear of user guides, and the even
// spread of three or more selected balls. Layers: built-in guides (1, red),
// lines through the cue ball (2, yellow), user guides (4, magenta), drawn
// at half alpha, at full alpha while Shift is held. The panel, its
// listeners and the two canvases are made once and found again at every
// restart; the built-in guides are rebuilt, user guides are kept.

#include <algorithm>
#include <cmath>

#include "editor/EditorMode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"
#include "engine/Touch.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "table/CueBallSprite.h"
#include "table/Table.h"
#include "ui/BaseScene.h"

using namespace engine;

namespace {
constexpr int kPanelZ = 300;
constexpr float kCanvasGlobalZ = 10;
constexpr float kCanvasLineWidth = 2;  // one pixel hardly shows on the cloth
constexpr float kCornerInset = 20;
constexpr float kShownAlpha = 1.0f;
constexpr float kDimAlpha = 0.5f;
// The index is shared: entry i belongs to button text_guide_line + i, and in kLayerBits to
// text_guide_layer_first + i and to layers[i] in drawGuides. A change of order has to be made on
// both sides.
constexpr SnapGuideKind kDrawnKinds[3] = {kLineGuide, kRectGuide, kEllipseGuide};
constexpr GuideLayer kLayerBits[3] = {1, 2, 4};
const Color4F kTemplateColour(0, 1, 0, 1);

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

DrawNode* canvasNamed(Node* area, TextId name)
{
    const std::string n = TextTable::getText(name);
    if (auto* found = dynamic_cast<DrawNode*>(area->getChildByName(n))) return found;
    DrawNode* canvas = DrawNode::create(kCanvasLineWidth);
    if (!canvas) return nullptr;
    canvas->setName(n);
    canvas->setGlobalZOrder(kCanvasGlobalZ);
    area->addChild(canvas);
    return canvas;
}

void addLine(RefVector<SnapGuide>& list, const Vec2& a, const Vec2& b)
{
    LineGuide line;
    line.a = a;
    line.b = b;
    if (SnapGuide* g = SnapGuide::create(&line)) list.pushBack(g);
}

void addPoint(RefVector<SnapGuide>& list, const Vec2& a)
{
    PointGuide point;
    point.a = a;
    if (SnapGuide* g = SnapGuide::create(&point)) list.pushBack(g);
}
}  // namespace

void EditorMode::buildGuidePanel()
{
    Table* t = table();
    if (!scene || !t || !t->tableArea) return;
    const std::string name = TextTable::getText(text_guide_panel_name);
    guidePanel = scene->getChildByName(name);
    if (!guidePanel) {
        guidePanel = LayoutLoader::load(TextTable::getText(text_layout_guide_panel));
        if (!guidePanel) {
            // A missing panel costs the buttons and the event listeners; the canvases, the touch
            // listener and the guides below are still set up.
            log("editor: the guide panel %s did not load", TextTable::getText(text_layout_guide_panel));
        } else {
            guidePanel->setName(name);
            guidePanel->setAnchorPoint(Vec2(0.5f, 0));
            guidePanel->setPosition(Vec2(scene->getContentSize().width / 2, 0));
            scene->addChild(guidePanel, kPanelZ);
            // Once per panel, on the panel: they go with the game screen.
            auto listen = [this](TextId event, std::function<void()> action) {
                auto* l = EventListenerCustom::create(TextTable::getText(event),
                                                      [action = std::move(action)](EventCustom*) { action(); });
                if (l) dispatcher()->addEventListenerWithSceneGraphPriority(l, guidePanel);
            };
            listen(text_event_editor_cue_lines, [this] { rebuildCueBallLines(); });
            listen(text_event_editor_shift, [this] { drawGuides(); });
            listen(text_event_editor_selection, [this] { refreshGuideButtons(); });
        }
    }
    if (guidePanel) {
        auto button = [this](TextId n, std::function<void()> action) {
            ui::Widget* w = ui::Widget::seekWidgetByName(guidePanel, TextTable::getText(n));
            if (w) w->addClickEventListener([action = std::move(action)](Ref*) { action(); });
            return w;
        };
        guideClearButton = button(text_guide_clear, [this] { clearUserGuides(); });
        guideUndoButton = button(text_editor_undo, [this] { undoGuide(); });
        guideRedoButton = button(text_editor_redo, [this] { redoGuide(); });
        guideCounter = ui::Widget::seekByName(guidePanel, TextTable::getText(text_editor_history_label));
        for (int i = 0; i < 3; ++i) {
            guideKindButtons[i] = button(text_guide_line + i, [this, i] { chooseGuideKind(kDrawnKinds[i]); });
            layerButtons[i] = button(text_guide_layer_first + i, [this, i] { toggleGuideLayer(kLayerBits[i]); });
        }
        distributeButton = button(text_guide_distribute, [this] { onDistributeEvenly(); });
    }
    templateCanvas = canvasNamed(t->tableArea, text_guide_template_canvas);
    guideCanvas = canvasNamed(t->tableArea, text_guide_canvas);
    // This listener and the editing one sit on the same node and take turns through
    // guideBeingDrawn: this one accepts a touch if it is set, onEditTouchBegan if it is not.
    if (!guideListener) {
        auto* l = EventListenerTouchOneByOne::create();
        if (l) {
            l->onTouchBegan = [this](Touch* touch, Event*) { return onGuideTouchBegan(touch); };
            l->onTouchMoved = [this](Touch* touch, Event*) { onGuideTouchMoved(touch); };
            l->onTouchEnded = [this](Touch* touch, Event*) { onGuideTouchEnded(touch); };
            l->onTouchCancelled = [this](Touch*, Event*) {
                // Just the preview goes. guideBeingDrawn stays, so the next touch starts the same
                // kind of guide again.
                if (templateCanvas) templateCanvas->clear();
            };
            l->setSwallowTouches(true);
            dispatcher()->addEventListenerWithSceneGraphPriority(l, t->tableArea);
            guideListener = l;
        }
    }
    // A restart puts the layers back to 1 | 4 = 5, which hides the cue ball's lines until their
    // button is pressed.
    guideLayers = kBuiltInLayer | kUserLayer;
    // The size and the six targets must be stored before the guides are built: buildBuiltInGuides
    // reads the size, rebuildCueBallLines reads both.
    guideTableSize = tableSize();
    const float w = guideTableSize.width, h = guideTableSize.height;
    // On a table of 1000 by 500 the targets are (20, 20), (980, 480), (20, 480), (980, 20), (500,
    // 0) and (500, 500): the corners drawn in by kCornerInset, then the middles of the sides y = 0
    // and y = h.
    const Vec2 targets[6] = {Vec2(kCornerInset, kCornerInset), Vec2(w - kCornerInset, h - kCornerInset),
                             Vec2(kCornerInset, h - kCornerInset), Vec2(w - kCornerInset, kCornerInset),
                             Vec2(0.5f * w, 0), Vec2(0.5f * w, h)};
    for (int i = 0; i < 6; ++i) cueLineTargets[i] = targets[i];
    buildBuiltInGuides();
    rebuildCueBallLines();
    refreshGuideCounter();
    refreshGuideButtons();
}

void EditorMode::buildBuiltInGuides()
{
    builtInGuides.clear();
    const float w = guideTableSize.width, h = guideTableSize.height;
    // Points go in before lines, and align stops at the first guide that catches. Near the middle
    // of the table the centre point is therefore tried before the lines that run through it.
    addPoint(builtInGuides, Vec2(0.25f * w, 0.5f * h));
    addPoint(builtInGuides, Vec2(0.5f * w, 0.5f * h));
    addPoint(builtInGuides, Vec2(0.75f * w, 0.5f * h));
    addLine(builtInGuides, Vec2(kCornerInset, kCornerInset), Vec2(w - kCornerInset, h - kCornerInset));
    addLine(builtInGuides, Vec2(kCornerInset, h - kCornerInset), Vec2(w - kCornerInset, kCornerInset));
    addLine(builtInGuides, Vec2(0.5f * w, 0), Vec2(0.5f * w, h));
    addLine(builtInGuides, Vec2(0, 0.5f * h), Vec2(w, 0.5f * h));
}

void EditorMode::rebuildCueBallLines()
{
    // The lines are thrown away and made afresh from the ball's present position: six to the
    // stored targets, one along and one across the table. Without a cue ball the list stays empty,
    // and the redraw removes the old lines.
    cueBallLines.clear();
    if (balls[0]) {
        const Vec2 c = balls[0]->getPosition();
        for (const Vec2& far : cueLineTargets) addLine(cueBallLines, c, far);
        addLine(cueBallLines, Vec2(0, c.y), Vec2(guideTableSize.width, c.y));
        addLine(cueBallLines, Vec2(c.x, 0), Vec2(c.x, guideTableSize.height));
    }
    drawGuides();
}

void EditorMode::clearUserGuides()
{
    // Both lists go, so a clear cannot be taken back by undo or redo.
    userGuides.clear();
    undoneGuides.clear();
    refreshGuideCounter();
    drawGuides();
}

void EditorMode::undoGuide()
{
    if (userGuides.empty()) return;
    SnapGuide* last = userGuides.back();
    undoneGuides.pushBack(last);  // retained there before the user list lets go
    userGuides.popBack();
    refreshGuideCounter();
    drawGuides();
}

void EditorMode::redoGuide()
{
    if (undoneGuides.empty()) return;
    SnapGuide* last = undoneGuides.back();
    // The order matters as in undoGuide: last is a bare pointer, and popBack may drop the
    // reference that keeps the guide alive.
    userGuides.pushBack(last);
    undoneGuides.popBack();
    refreshGuideCounter();
    drawGuides();
}

void EditorMode::chooseGuideKind(SnapGuideKind kind)
{
    // Pressing the button of the kind in hand puts it away, and touches move balls again; another
    // kind replaces it.
    const bool same = guideBeingDrawn && guideBeingDrawn->kind == kind;
    guideBeingDrawn = same ? nullptr : SnapGuide::make(kind);
    refreshGuideButtons();
}

void EditorMode::toggleGuideLayer(GuideLayer bit)
{
    // XOR flips one bit: 5 ^ 2 = 7 shows the cue ball's lines, 7 ^ 2 = 5 hides them again.
    guideLayers ^= bit;
    refreshGuideButtons();
    if (bit == kCueLinesLayer) dispatchEditorEvent(text_event_editor_cue_lines);
    drawGuides();
}

void EditorMode::refreshGuideCounter()
{
    setUsable(guideUndoButton, !userGuides.empty());
    setUsable(guideRedoButton, !undoneGuides.empty());
    // Clear stays usable with undone guides alone, since clearUserGuides empties that list too.
    setUsable(guideClearButton, !userGuides.empty() || !undoneGuides.empty());
    // After three drawn guides and one undo the lists hold 2 and 1, so the label gets 2 and 3: the
    // guides in place, and the total that redo can bring back.
    setString(guideCounter, StringUtils::format(TextTable::getText(text_format_editor_pair),
                                                static_cast<int>(userGuides.size()),
                                                static_cast<int>(userGuides.size() + undoneGuides.size())));
}

void EditorMode::refreshGuideButtons()
{
    for (int i = 0; i < 3; ++i) {
        const bool drawing = guideBeingDrawn && guideBeingDrawn->kind == kDrawnKinds[i];
        if (guideKindButtons[i]) guideKindButtons[i]->setColor(drawing ? Color3B::YELLOW : Color3B::WHITE);
        if (layerButtons[i])
            layerButtons[i]->setColor((guideLayers & kLayerBits[i]) ? Color3B::YELLOW : Color3B::WHITE);
    }
    setUsable(distributeButton, selection.size() >= 3);
}

void EditorMode::drawGuides()
{
    if (!guideCanvas) return;
    // One canvas holds the three layers together, so a change to one of them means wiping it and
    // drawing the shown layers again.
    guideCanvas->clear();
    const float alpha = shiftHeld ? kShownAlpha : kDimAlpha;
    const std::pair<const RefVector<SnapGuide>*, Color4F> layers[] = {
        {&builtInGuides, Color4F(1, 0, 0, alpha)},
        {&cueBallLines, Color4F(1, 1, 0, alpha)},
        {&userGuides, Color4F(1, 0, 1, alpha)}};
    for (int i = 0; i < 3; ++i) {
        if (!(guideLayers & kLayerBits[i])) continue;
        for (SnapGuide* g : *layers[i].first) g->draw(guideCanvas, layers[i].second);
    }
}

void EditorMode::lockGuideAxis(const Vec2& a, Vec2& b) const
{
    if (!shiftHeld) return;
    const Vec2 d = b - a;
    // A drag whose smaller part is under a third of the larger keeps to the axis, otherwise it
    // goes to a diagonal. With d = (90, 20), 20 is less than 30 and b.y becomes a.y. With d = (90,
    // -40) neither test holds, the leg is 40 and b = a + (40, -40). A drag of zero length gives
    // leg 0 and b = a.
    if (std::fabs(d.x) < std::fabs(d.y) / 3) {
        b.x = a.x;
    } else if (std::fabs(d.y) < std::fabs(d.x) / 3) {
        b.y = a.y;
    } else {
        const float leg = std::min(std::fabs(d.x), std::fabs(d.y));
        b = a + Vec2(std::copysign(leg, d.x), std::copysign(leg, d.y));
    }
}

bool EditorMode::onGuideTouchBegan(Touch* touch)
{
    Table* t = table();
    if (!guideBeingDrawn || !t || !t->tableArea) return false;
    guideBeingDrawn->a = t->tableArea->convertToNodeSpace(touch->getLocation());
    // b starts one tolerance to the right of a and below it; the next move or the end of the touch
    // replaces it.
    guideBeingDrawn->b = guideBeingDrawn->a + Vec2(g_snapTolerance, -g_snapTolerance);
    lockGuideAxis(guideBeingDrawn->a, guideBeingDrawn->b);
    return true;
}

void EditorMode::onGuideTouchMoved(Touch* touch)
{
    Table* t = table();
    if (!guideBeingDrawn || !t || !t->tableArea) return;
    // b is taken from the raw touch and locked afterwards, so pressing or releasing Shift in
    // mid-drag takes effect at the next move.
    guideBeingDrawn->b = t->tableArea->convertToNodeSpace(touch->getLocation());
    lockGuideAxis(guideBeingDrawn->a, guideBeingDrawn->b);
    if (!templateCanvas) return;
    templateCanvas->clear();
    guideBeingDrawn->draw(templateCanvas, kTemplateColour);
}

void EditorMode::onGuideTouchEnded(Touch* touch)
{
    Table* t = table();
    if (!guideBeingDrawn || !t || !t->tableArea) return;
    guideBeingDrawn->b = t->tableArea->convertToNodeSpace(touch->getLocation());
    lockGuideAxis(guideBeingDrawn->a, guideBeingDrawn->b);
    // The guide is made from the template, so this must come before the reset below. The reset
    // ends drawing: one press of a kind button gives one guide, and the next touch goes back to
    // the balls.
    if (SnapGuide* g = SnapGuide::create(guideBeingDrawn.get())) userGuides.pushBack(g);
    undoneGuides.clear();
    guideBeingDrawn.reset();
    refreshGuideButtons();
    refreshGuideCounter();
    if (templateCanvas) templateCanvas->clear();
    drawGuides();
}

void EditorMode::onDistributeEvenly()
{
    const size_t n = selection.size();
    if (n <= 2) return;
    float best = 0;
    Vec2 e1, e2;
    // Finds the two selected balls that lie farthest apart; their positions become the ends of the
    // line. They are copied, because the loop below moves the balls.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const float d = selection[i]->getPosition().distance(selection[j]->getPosition());
            if (d > best) {
                best = d;
                e1 = selection[i]->getPosition();
                e2 = selection[j]->getPosition();
            }
        }
    }
    if (best <= 0) return;  // every selected ball on one point: no line to spread along
    for (size_t k = 0; k < n; ++k) {
        BallSprite* ball = selection[k];
        // Places are given in order of selection, not by position. Balls selected at x = 0, 100
        // and 30 have ends 0 and 100, and go to 0, 50 and 100: the second moves to the middle and
        // the third to the far end. A ball off the table is not moved, and its place stays empty.
        if (ball->onTable) ball->setBallPosition(e1 + (e2 - e1) * (static_cast<float>(k) / static_cast<float>(n - 1)));
    }
    pushSnapshot();
}
