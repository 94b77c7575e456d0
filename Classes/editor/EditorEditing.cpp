// Touch and keyboard editing: selection, drags, arrow nudges, Shift
// snapping and the check of the layout after every move.

#include <algorithm>
#include <cmath>

#include "editor/EditorMode.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/KeyCode.h"
#include "engine/Touch.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "table/ShotController.h"
#include "table/ShotGeometry.h"
#include "table/Table.h"

using namespace engine;

namespace {
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

float ballRadius() { return GameUtils::g_tableSpec.ballRadius; }
}  // namespace

void EditorMode::dispatchEditorEvent(TextId name) { dispatcher()->dispatchCustomEvent(TextTable::getText(name)); }

void EditorMode::enableTouchEditing()
{
    Table* t = table();
    if (editListener || !t || !t->tableArea) return;
    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onEditTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onEditTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onEditTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { onEditTouchEnded(touch); };
    listener->setSwallowTouches(true);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, t->tableArea);
    editListener = listener;
    t->setEnabled(true);
}

void EditorMode::enableKeyboard()
{
    if (!hudRoot) return;
    auto* listener = EventListenerKeyboard::create();
    if (!listener) return;
    listener->onKeyPressed = [this](KeyCode key, Event*) { onKeyPressed(key); };
    listener->onKeyReleased = [this](KeyCode key, Event*) { onKeyReleased(key); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, hudRoot);
}

bool EditorMode::isSelected(const BallSprite* ball) const
{
    return std::find(selection.begin(), selection.end(), ball) != selection.end();
}

void EditorMode::selectBall(BallSprite* ball)
{
    // Order in the selection matters: its front ball carries the nudge timer and decides what
    // onRemoveSelected and onSelectAll do. A ball already selected keeps its place and is not
    // added twice.
    if (state == kTestPlay || !ball) return;
    if (!isSelected(ball)) selection.push_back(ball);
    for (BallSprite* b : balls)
        if (b) b->hideMarker();
    for (BallSprite* b : selection)
        if (b->onTable) b->showMarker(false);
}

bool EditorMode::deselectBall(BallSprite* ball)
{
    // The last selected ball is refused, so false means either that it was kept or that it was not
    // selected. onEditTouchEnded then falls back on selectBall, which suits both cases.
    if (state == kTestPlay || selection.size() < 2) return false;
    auto it = std::find(selection.begin(), selection.end(), ball);
    if (it == selection.end()) return false;
    selection.erase(it);
    ball->hideMarker();
    return true;
}

void EditorMode::clearSelection()
{
    for (BallSprite* b : selection) b->hideMarker();
    selection.clear();
}

void EditorMode::moveBalls(const std::vector<BallSprite*>& moving, const Vec2& delta)
{
    // Snapping is for one ball alone. Pulling several to guides one by one would change their
    // spacing, so a group moves by the plain delta even with Shift held.
    if (shiftHeld && moving.size() == 1) {
        BallSprite* ball = moving.front();
        Vec2 p = ball->getPosition() + delta;
        align(p);
        if (ball->onTable) ball->setBallPosition(p);
    } else {
        for (BallSprite* b : moving)
            if (b->onTable) b->setBallPosition(b->getPosition() + delta);
    }
    for (BallSprite* b : moving)
        if (b->onTable && b->marker && b->marker->isVisible()) b->showMarker(false);
    // Drags and nudges both come through here, so the tints and the export button follow the balls
    // while they move. The snapshot is left to the end of the gesture.
    validateLayout();
    ShotController* shot = ShotController::getInstance();
    shot->refreshAim(shot->aimAngle);
}

bool EditorMode::align(Vec2& p) const
{
    const std::pair<GuideLayer, const RefVector<SnapGuide>*> order[] = {
        {kUserLayer, &userGuides}, {kBuiltInLayer, &builtInGuides}, {kCueLinesLayer, &cueBallLines}};
    // The first guide that catches p wins, so user guides go before built-in ones and those before
    // the cue ball's lines. A hidden layer does not snap: with guideLayers at 5 (1 + 4), the test
    // against 2 gives 0 and the cue ball's lines are skipped.
    for (const auto& [layer, guides] : order) {
        if (!(guideLayers & layer)) continue;
        for (SnapGuide* g : *guides)
            if (g->align(p)) return true;
    }
    return false;
}

// Returns true when the layout has errors, not when it is valid. The tints are wiped first, so a
// ball moved out of an overlap turns white again.
bool EditorMode::validateLayout()
{
    hasErrors = false;
    for (BallSprite* b : balls)
        if (b) b->setColor(Color3B::WHITE);
    const float r = ballRadius();
    const Size s = tableSize();
    auto mark = [this](BallSprite* b) {
        b->setColor(Color3B::RED);
        hasErrors = true;
    };
    for (int i = 0; i < 16; ++i) {
        if (!balls[i] || !balls[i]->onTable) continue;
        for (int j = i + 1; j < 16; ++j) {
            if (!balls[j] || !balls[j]->onTable) continue;
            // Centres of touching balls lie 2 * r apart, and kOverlapFactor scales that limit.
            // Starting j at i + 1 tests a pair once.
            if (balls[i]->getPosition().distance(balls[j]->getPosition()) < 2 * r * kOverlapFactor) {
                mark(balls[i]);
                mark(balls[j]);
            }
        }
    }
    for (BallSprite* b : balls) {
        if (!b || !b->onTable) continue;
        const Vec2 p = b->getPosition();
        if (p.x <= 0 || p.y <= 0 || p.x >= s.width || p.y >= s.height) {
            mark(b);
            continue;
        }
        for (int k = 0; k < 24; ++k) {
            // The 24 points form a closed loop: for k = 23 the index (23 + 1) % 24 is 0, which
            // joins the last point to the first.
            if (ShotGeometry::distanceToSegment(p, cushionChain[k], cushionChain[(k + 1) % 24]) < r * kOverlapFactor) {
                mark(b);
                break;
            }
        }
    }
    // A level needs its cue ball.
    if (!balls[0] || !balls[0]->onTable) hasErrors = true;
    setUsable(exportButton, !hasErrors);
    return hasErrors;
}

bool EditorMode::onEditTouchBegan(Touch* touch)
{
    // While a guide is being drawn the touch is left to onGuideTouchBegan, which listens on the
    // same table area.
    if (state == kTestPlay || guideBeingDrawn) return false;
    const Vec2 location = touch->getLocation();
    if (scene && scene->hudNode) {
        Node* header = scene->hudNode->getChildByName(TextTable::getText(text_hud_panel_name));
        if (header && header->getBoundingBox().containsPoint(scene->hudNode->convertToNodeSpace(location)))
            return false;
    }
    touchedBall = nullptr;
    for (BallSprite* b : balls) {
        if (!b || !b->isVisible() || !b->getParent()) continue;
        if (b->getParent()->convertToWorldSpace(b->getPosition()).distance(location) < ballRadius()) {
            touchedBall = b;
            break;
        }
    }
    // 0 is a touch on a ball that may still turn out to be a tap, 1 is a drag. A touch on empty
    // cloth starts as a drag, so the selection can be moved without covering it with the finger.
    touchMode = touchedBall ? 0 : 1;
    return true;
}

void EditorMode::onEditTouchMoved(Touch* touch)
{
    if (touchMode == 0) {
        if (touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
        touchMode = 1;  // from this move on a drag; the way to the threshold is not applied
    }
    if (!selection.empty()) moveBalls(selection, touch->getDelta());
}

void EditorMode::onEditTouchEnded(Touch*)
{
    if (touchMode == 1) {
        // A touch on empty cloth that moved nothing ends here and adds no snapshot.
        if (selection.empty() || !layoutChanged()) return;
        pushSnapshot();
        if (isSelected(balls[0])) dispatchEditorEvent(text_event_editor_cue_lines);
        return;
    }
    if (!touchedBall) return;
    if (ctrlHeld) {
        if (!deselectBall(touchedBall)) selectBall(touchedBall);
    } else {
        clearSelection();
        selectBall(touchedBall);
    }
    // The guide panel refreshes its buttons on this event, since the even spread needs three
    // selected balls.
    dispatchEditorEvent(text_event_editor_selection);
}

void EditorMode::onKeyPressed(KeyCode key)
{
    switch (key) {
    case KeyCode::SHIFT:
        // The flag must change before the event goes out, because drawGuides reads it to choose
        // the alpha.
        shiftHeld = true;
        dispatchEditorEvent(text_event_editor_shift);
        return;
    case KeyCode::CTRL: ctrlHeld = true; return;
    case KeyCode::LEFT_ARROW: startNudge(Vec2(-kNudgeStep, 0)); return;
    case KeyCode::RIGHT_ARROW: startNudge(Vec2(kNudgeStep, 0)); return;
    case KeyCode::UP_ARROW: startNudge(Vec2(0, kNudgeStep)); return;
    case KeyCode::DOWN_ARROW: startNudge(Vec2(0, -kNudgeStep)); return;
    default: return;
    }
}

void EditorMode::onKeyReleased(KeyCode key)
{
    switch (key) {
    case KeyCode::SHIFT:
        shiftHeld = false;
        dispatchEditorEvent(text_event_editor_shift);
        return;
    case KeyCode::CTRL: ctrlHeld = false; return;
    case KeyCode::LEFT_ARROW:
    case KeyCode::RIGHT_ARROW:
    case KeyCode::UP_ARROW:
    case KeyCode::DOWN_ARROW: stopNudge(true); return;
    default: return;
    }
}

void EditorMode::startNudge(const Vec2& step)
{
    if (state != kEditing || selection.empty()) return;
    const std::string key = TextTable::getText(text_key_editor_nudge);
    // A second arrow takes over from the first on the node the nudge runs on.
    if (nudgeNode.get() && nudgeNode.get() != selection.front()) stopNudge(false);
    nudgeNode = selection.front();
    nudgeStep = step;
    // The lambda reads nudgeStep, ctrlHeld and the selection at each tick, so a new direction or a
    // press of Ctrl takes effect while the timer runs.
    nudgeNode->schedule(
        [this](float) { moveBalls(selection, ctrlHeld ? nudgeStep * kCtrlNudgeFactor : nudgeStep); },
        kNudgeInterval, key);
}

void EditorMode::stopNudge(bool record)
{
    // Without a running nudge this returns at once, so onToggleEditState can call it without
    // asking. A whole run of ticks becomes one snapshot, taken when the arrow is released.
    if (!nudgeNode.get()) return;
    nudgeNode->unschedule(TextTable::getText(text_key_editor_nudge));
    nudgeNode = nullptr;
    if (record && layoutChanged()) pushSnapshot();
}
