// The editor's HUD (layout text 365) and the level operations its buttons
// run. Operations that change the layout end by recording it, re-aiming at
// the current angle and a short toast. Buttons refused (a shot rolling, or
// test play for remove, select all and the flags) do nothing and show
// nothing.

#include <cmath>

#include "editor/EditorMode.h"
#include "editor/LevelExport.h"
#include "engine/Clipboard.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "play/LevelCatalog.h"
#include "table/BallTrayNode.h"
#include "table/CueBallSprite.h"
#include "table/ShotController.h"
#include "table/Table.h"

using namespace engine;

namespace {
// About the square root of 3. Neighbours in a column are 2 * d apart and the next column is
// shifted by d, so a column step of 1.732 * d puts touching columns' balls sqrt(3 + 1) * d = 2 * d
// apart as well.
constexpr float kRowSpacing = 1.732f;

ShotController& shot() { return *ShotController::getInstance(); }
void refreshAim() { shot().refreshAim(shot().aimAngle); }

// The nine-ball diamond by column, with each column's half height c.
constexpr int kNineColumns[5][3] = {{1}, {6, 5}, {4, 9, 2}, {8, 7}, {3}};
constexpr int kNineHalf[5] = {0, 1, 2, 1, 0};
}  // namespace

void EditorMode::buildEditorHud()
{
    Node* root = LayoutLoader::load(TextTable::getText(text_layout_editor_hud));
    if (!root || !scene) {
        log("editor: the HUD layout %s did not load", TextTable::getText(text_layout_editor_hud));
        return;
    }
    scene->setHudContent(root);
    hudRoot = root;
    auto button = [root](TextId name, std::function<void()> action) {
        ui::Widget* w = ui::Widget::seekWidgetByName(root, TextTable::getText(name));
        if (w) w->addClickEventListener([action = std::move(action)](Ref*) { action(); });
        return w;
    };
    historyLabel = ui::Widget::seekByName(root, TextTable::getText(text_editor_history_label));
    levelLabel = ui::Widget::seekByName(root, TextTable::getText(text_editor_level_label));
    undoButton = button(text_editor_undo, [this] { onUndo(); });
    redoButton = button(text_editor_redo, [this] { onRedo(); });
    previousButton = button(text_editor_previous_level, [this] { onPreviousLevel(); });
    nextButton = button(text_editor_next_level, [this] { onNextLevel(); });
    rackNineButton = button(text_editor_rack_nine, [this] { onRackNineBall(); });
    rackFullButton = button(text_editor_rack_full, [this] { onRackFull(); });
    scatterButton = button(text_editor_scatter, [this] { onScatterBalls(); });
    clearButton = button(text_editor_clear, [this] { onClearTable(); });
    editTestButton = button(text_editor_edit_test, [this] { onToggleEditState(); });
    removeButton = button(text_editor_remove_restore, [this] { onRemoveSelected(); });
    selectAllButton = button(text_editor_select_all, [this] { onSelectAll(); });
    for (int i = 0; i < 4; ++i) flagButtons[i] = button(text_editor_flag_first + i, [this, i] { toggleLevelFlag(i); });
    exportButton = button(text_editor_export, [this] { exportLevelText(); });
}

void EditorMode::setString(Node* label, const std::string& text)
{
    auto* target = dynamic_cast<LabelProtocol*>(label);
    if (!target) return;
    target->setString(text);
    const float width = label->getContentSize().width;
    // The width is measured after the new text is in. A text twice as wide as kLabelWidth gets
    // scale 0.5, and a later short one goes back to 1.
    label->setScale(width > kLabelWidth ? kLabelWidth / width : 1.0f);
}

void EditorMode::refreshFlagButtons()
{
    for (int i = 0; i < 4; ++i)
        if (flagButtons[i]) flagButtons[i]->setColor(levelFlags[i] ? Color3B::YELLOW : Color3B::WHITE);
}

void EditorMode::rackDefault()
{
    // balls[0] stands for the whole set: if it exists the table is reset and the balls are reused,
    // otherwise rackBalls is called to supply them.
    if (balls[0]) {
        if (Table* t = table()) t->reset();
    } else {
        rackBalls();
    }
    if (scene && scene->ballTray) scene->ballTray->releaseAll();
    for (BallSprite* b : balls)
        if (b) b->setColor(Color3B::WHITE);
}

void EditorMode::finishLayoutChange(TextId toastText)
{
    pushSnapshot();
    refreshAim();
    toast(toastText);
}

void EditorMode::onUndo()
{
    const bool simulating = isSimulating();
    // With the cursor at 3, undo goes to snapshot 2; during a rolling shot it stays at 3 and puts
    // that layout back. This is why a shot can be undone even at cursor 0.
    if (cursor == 0 && !simulating) return;
    // A rolling shot is stopped at the layout recorded before it.
    if (!simulating) --cursor;
    restoreSnapshot();
    refreshAim();
    toast(text_toast_editor_undo);
}

void EditorMode::onRedo()
{
    if (history.empty() || cursor + 1 >= history.size()) return;
    ++cursor;
    restoreSnapshot();
    refreshAim();
    toast(text_toast_editor_redo);
}

void EditorMode::onPreviousLevel()
{
    // Levels count from 0 and are shown from 1. At level 0 the floor holds, and the same level is
    // set up again and recorded as a new snapshot.
    GameUtils::g_currentLevel.set(std::max(GameUtils::g_currentLevel.get() - 1, 0));
    resetTable();
    pushSnapshot();
    refreshAim();
    toast(StringUtils::format(TextTable::getText(text_format_editor_level_toast), GameUtils::g_currentLevel.get() + 1));
}

void EditorMode::onNextLevel()
{
    const int last = LevelCatalog::getListedLevelCount() - 1;
    // The outer max has to come last: with an empty catalogue last is -1, min gives -1 and max
    // brings it back to 0. At the final level the index stays where it is.
    GameUtils::g_currentLevel.set(std::max(std::min(GameUtils::g_currentLevel.get() + 1, last), 0));
    resetTable();
    pushSnapshot();
    refreshAim();
    toast(StringUtils::format(TextTable::getText(text_format_editor_level_toast), GameUtils::g_currentLevel.get() + 1));
}

void EditorMode::onRackFull()
{
    rackDefault();
    finishLayoutChange(text_toast_editor_rack_full);
}

void EditorMode::onRackNineBall()
{
    rackDefault();
    const Size s = tableSize();
    // The extra 0.1 on the radius leaves a gap of 0.2 between neighbouring balls.
    const float d = GameUtils::g_tableSpec.ballRadius + 0.1f;
    for (int j = 0; j < 5; ++j) {
        const int c = kNineHalf[j];
        for (int k = 0; k <= c; ++k) {
            // For j = 2, c is 2 and balls 4, 9 and 2 land at -2 * d, 0 and +2 * d from the middle
            // line; for j = 1, balls 6 and 5 land at -d and +d. Since k stops at c, the zeros that
            // fill the short columns are not read and the cue ball is not moved.
            BallSprite* ball = balls[kNineColumns[j][k]];
            if (ball) ball->setBallPosition(Vec2(0.7f * s.width + j * d * kRowSpacing, 0.5f * s.height + 2 * k * d - c * d));
        }
    }
    for (int n = 10; n < 16; ++n) {
        if (!balls[n]) continue;
        balls[n]->hide();
        balls[n]->sendToTray();
    }
    finishLayoutChange(text_toast_editor_rack_nine);
}

void EditorMode::onScatterBalls()
{
    const Size s = tableSize();
    const float d = GameUtils::g_tableSpec.ballRadius + 0.1f;
    // The area is drawn in by d on each side, so a centre picked in it keeps a ball's radius from
    // the table's edge.
    const Rect area(d, d, s.width - 2 * d, s.height - 2 * d);
    std::vector<Vec2> placed;
    if (balls[0] && balls[0]->onTable) placed.push_back(balls[0]->getPosition());
    for (int n = 1; n < 16; ++n) {
        BallSprite* ball = balls[n];
        if (!ball || !ball->onTable) continue;
        Vec2 p;
        bool free = false;
        // Points are drawn until one lies more than 2 * d from the balls placed so far. The cue
        // ball stays put and counts from the start; balls still waiting for their turn do not
        // block a point.
        while (!free) {
            p = LevelCatalog::randomPointIn(area);
            free = true;
            for (const Vec2& q : placed)
                if (p.distance(q) <= 2 * d) free = false;
        }
        ball->setBallPosition(p);
        placed.push_back(p);
    }
    finishLayoutChange(text_toast_editor_scatter);
}

void EditorMode::onClearTable()
{
    if (Table* t = table()) t->reset();
    setBallInHand(false);
    if (scene && scene->ballTray) scene->ballTray->releaseAll();
    for (int n = 1; n < 16; ++n) {
        if (!balls[n]) continue;
        balls[n]->hide();
        balls[n]->sendToTray();
    }
    finishLayoutChange(text_toast_editor_clear);
}

void EditorMode::onToggleEditState()
{
    if (isSimulating()) return;
    // The nudge must stop before the state changes, or its timer would go on moving balls in test
    // play. What it moved is recorded while still editing.
    stopNudge(true);
    state = state == kEditing ? kTestPlay : kEditing;
    applyEditState();
    toast(state == kTestPlay ? text_toast_editor_test_play : text_toast_editor_editing);
}

void EditorMode::onRemoveSelected()
{
    if (isSimulating() || state == kTestPlay || selection.empty()) return;
    // The front ball decides for the whole selection: on the table, they are removed together; off
    // it, they go back to their home spots. The selection is not cleared here, so a second press
    // can bring the same balls back.
    if (selection.front()->onTable) {
        for (BallSprite* b : selection) {
            b->hideMarker();
            b->hide();
            b->sendToTray();
        }
    } else {
        for (BallSprite* b : selection) respotBallAtHome(b);
    }
    pushSnapshot();
    refreshAim();
}

void EditorMode::onSelectAll()
{
    if (isSimulating() || state == kTestPlay) return;
    // Presses alternate: the first picks the cue ball, the next the object balls on the table,
    // then the cue ball again. The test is on the front ball, so a mixed selection that began with
    // the cue ball also turns to the object balls.
    if (!selection.empty() && selection.front() == balls[0]) {
        clearSelection();
        for (int n = 1; n < 16; ++n)
            if (balls[n] && balls[n]->onTable) selectBall(balls[n]);
    } else {
        clearSelection();
        if (balls[0]) selectBall(balls[0]);
    }
    dispatchEditorEvent(text_event_editor_selection);
}

void EditorMode::toggleLevelFlag(int i)
{
    if (isSimulating() || state == kTestPlay || i < 0 || i > 3) return;
    levelFlags[i] = !levelFlags[i];
    refreshFlagButtons();
}

LevelRecord EditorMode::currentLevelRecord() const
{
    LevelRecord record;
    // Flag i becomes bit i: flags 0 and 2 alone set 1 + 4 = 5.
    for (int i = 0; i < 4; ++i)
        if (levelFlags[i]) record.flags |= 1u << i;
    const Size s = tableSize();
    // Positions are stored as fractions of the table, so x = 250 on a width of 1000 becomes 0.25.
    // Without a size there is nothing to divide by, and the record carries just the flags.
    if (s.width <= 0 || s.height <= 0) return record;
    if (balls[0] && balls[0]->onTable) {
        const Vec2 c = balls[0]->getPosition();
        record.cueX = c.x / s.width;
        record.cueY = c.y / s.height;
    }
    for (int n = 1; n < 16; ++n) {
        if (!balls[n] || !balls[n]->onTable) continue;
        const Vec2 p = balls[n]->getPosition();
        record.objectBalls.emplace_back(p.x / s.width, p.y / s.height);
    }
    return record;
}

std::string EditorMode::exportLevelText()
{
    // Filled in the same order and by the same test as objectBalls in currentLevelRecord, so index
    // i means the same ball in both.
    levelBalls.clear();
    for (int n = 1; n < 16; ++n)
        if (balls[n] && balls[n]->onTable) levelBalls.push_back(balls[n]);
    lastExport = LevelExport::lineFor(currentLevelRecord());
    const bool copied = Clipboard::setText(lastExport);
    // The line ending is cut from a copy for the log; the clipboard and the returned text keep it.
    std::string shown = lastExport;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    log("editor: level %d exported%s: %s", GameUtils::g_currentLevel.get() + 1, copied ? " (on the clipboard)" : "",
        shown.c_str());
    return lastExport;
}
