// The layout history: every change of the layout (a finished drag or nudge,
// a rack, scatter, clear, remove, a level change, a restart, the end of a
// test shot) is a snapshot after the cursor, which drops the redo future;
// undo and redo move the cursor and put its snapshot on the table. The
// history has no size limit and lives as long as the mode.

#include <cmath>

#include "editor/EditorMode.h"
#include "engine/StringUtils.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "table/BallTrayNode.h"
#include "table/Table.h"

using namespace engine;

LayoutSnapshot EditorMode::takeSnapshot() const
{
    LayoutSnapshot snapshot{};
    const Size s = tableSize();
    if (s.width <= 0 || s.height <= 0) return snapshot;
    for (int n = 0; n < 16; ++n) {
        const BallSprite* ball = balls[n];
        if (!ball || !ball->onTable) continue;
        const Vec2 p = ball->getPosition();
        snapshot[n] = Vec2(p.x / s.width, p.y / s.height);
    }
    return snapshot;
}

bool EditorMode::layoutChanged() const
{
    if (history.empty() || cursor >= history.size()) return true;
    const LayoutSnapshot now = takeSnapshot();
    const LayoutSnapshot& recorded = *history[cursor];
    const Size s = tableSize();
    for (int n = 0; n < 16; ++n) {
        const Vec2 d = now[n] - recorded[n];
        if (std::fabs(d.x * s.width) > kMoveEpsilon || std::fabs(d.y * s.height) > kMoveEpsilon) return true;
    }
    return false;
}

void EditorMode::pushSnapshot()
{
    auto snapshot = std::make_unique<LayoutSnapshot>(takeSnapshot());
    if (!history.empty()) history.resize(cursor + 1);
    history.push_back(std::move(snapshot));
    cursor = history.size() - 1;
    setString(historyLabel, StringUtils::format(TextTable::getText(text_format_editor_pair),
                                                static_cast<int>(cursor) + 1, static_cast<int>(history.size())));
    applyEditState();
}

void EditorMode::restoreSnapshot()
{
    if (cursor >= history.size()) return;
    Table* t = scene ? scene->table : nullptr;
    if (t) t->reset();
    setBallInHand(false);
    if (scene && scene->ballTray) scene->ballTray->releaseAll();
    const LayoutSnapshot& snapshot = *history[cursor];
    for (int n = 0; n < 16; ++n) {
        BallSprite* ball = balls[n];
        if (!ball) continue;
        const Vec2 p = snapshot[n];
        if (p == Vec2()) {
            ball->hide();
            ball->sendToTray();
        } else {
            ball->setBallPosition(toTableSpace(p));
        }
    }
    setString(historyLabel, StringUtils::format(TextTable::getText(text_format_editor_pair),
                                                static_cast<int>(cursor) + 1, static_cast<int>(history.size())));
    applyEditState();
}
