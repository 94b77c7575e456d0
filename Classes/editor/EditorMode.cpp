/*
 * Loads the current listed level onto the table, keeps buttons and input switches in line with the
 * editor's state, and takes the table back after a test shot. restart runs the whole setup;
 * judgeShot and newSession both record the layout and then give the turn to player1. Level
 * positions are fractions of the table area, so resetTable passes each one through toTableSpace.
 * applyEditState works out the buttons afresh from the state, the history cursor and the level
 * number, so it has to run again after any of these changes.
 */
#include "editor/EditorMode.h"

#include <algorithm>

#include "engine/EventListener.h"
#include "engine/StringUtils.h"
#include "engine/ui/Widget.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/BasicPlayer.h"
#include "play/GameScene.h"
#include "play/LevelCatalog.h"
#include "table/BallTrayNode.h"
#include "table/CueBallSprite.h"
#include "table/ShotController.h"
#include "table/ShotGeometry.h"
#include "table/Table.h"
#include "ui/NoticeManager.h"

using namespace engine;

namespace {
constexpr float kToastSeconds = 2;
ShotController& shot() { return *ShotController::getInstance(); }
}  // namespace

EditorMode::EditorMode(GameScene* s) : GameMode(s) { showBanner = false; }

// The nudge's tick is scheduled on a node, not on this object, so it has to be taken off before
// the mode goes; false leaves the history alone.
EditorMode::~EditorMode() { stopNudge(false); }

Table* EditorMode::table() const { return scene ? scene->table : nullptr; }

Size EditorMode::tableSize() const
{
    Table* t = table();
    // Without a table area the size is zero, and toTableSpace then maps every fraction to (0, 0).
    return t && t->tableArea ? t->tableArea->getContentSize() : Size();
}

bool EditorMode::isSimulating() const
{
    Table* t = table();
    return t && t->isSimulating;
}

Vec2 EditorMode::toTableSpace(const Vec2& fraction) const
{
    const Size s = tableSize();
    return Vec2(fraction.x * s.width, fraction.y * s.height);
}

void EditorMode::restart()
{
    // Stopped first, so that a held arrow cannot go on moving balls in the layout about to be
    // loaded.
    stopNudge(false);
    buildEditorHud();
    buildGuidePanel();
    resetTable();
    initPlayer();
    streak = 0;
    resetShotRecord(true);
    currentPlayer = nullptr;
    // Needs the balls from resetTable and the player from initPlayer, and without player1 it does
    // nothing.
    assignTargetBalls();
    NoticeManager::clear();
    shot().setForce(0);
    shot().setSpin(Vec2());
    enableKeyboard();
    enableTouchEditing();
    ShotGeometry::pocketShapes(cushionChain, pocketCentres, tableSize());
    setBallInHand(false);
    shot().aimAtNearestBall();
    pushSnapshot();
}

void EditorMode::resetTable()
{
    // A filled cue ball slot means the balls exist already and only need a reset; otherwise they
    // are racked first.
    if (balls[0]) {
        if (Table* t = table()) t->reset();
    } else {
        rackBalls();
    }
    if (scene && scene->ballTray) scene->ballTray->releaseAll();
    for (BallSprite* b : balls)
        if (b) b->setColor(Color3B::WHITE);
    // The editor may be the catalogue's first reader: read it before counting.
    const int count = LevelCatalog::loadListedLevels();
    // With no listed levels the balls stay as reset or racked, and levelBalls, the flags and the
    // label keep their old values.
    if (count == 0) return;
    int level = GameUtils::g_currentLevel.get();
    // With 10 levels a stored 12 becomes 9 and a stored -3 becomes 0; the setting is written only
    // when it changes.
    const int clamped = std::clamp(level, 0, count - 1);
    if (clamped != level) GameUtils::g_currentLevel.set(clamped);
    level = clamped;
    const LevelRecord& record = LevelCatalog::getLevel(static_cast<unsigned>(level));
    const std::string ballImage = TextTable::getText(text_editor_ball_image);
    if (balls[0]) balls[0]->setBallPosition(toTableSpace(Vec2(record.cueX, record.cueY)));
    levelBalls.clear();
    // Entry k - 1 of the record goes to ball k: with three entries balls 1 to 3 are placed and 4
    // to 15 go to the tray.
    const size_t placed = std::min(record.objectBalls.size(), static_cast<size_t>(LevelCatalog::kMaxObjectBalls));
    for (size_t k = 1; k <= placed; ++k) {
        BallSprite* ball = balls[k];
        if (!ball) continue;
        ball->setBallPosition(toTableSpace(record.objectBalls[k - 1]));
        ball->setTexture(ballImage);
        levelBalls.push_back(ball);
    }
    for (size_t n = placed + 1; n < 16; ++n) {
        if (!balls[n]) continue;
        balls[n]->setTexture(ballImage);
        balls[n]->hide();
        balls[n]->sendToTray();
    }
    // Bit i of the record is flag i, so flags == 5 sets flags 0 and 2.
    for (int i = 0; i < 4; ++i) levelFlags[i] = (record.flags & (1u << i)) != 0;
    refreshFlagButtons();
    setString(levelLabel, StringUtils::format(TextTable::getText(text_format_editor_pair), level + 1, count));
}

void EditorMode::initPlayer()
{
    if (clearPlayers()) return;
    player1 = new BasicPlayer(scene);
    player1->setControls(scene);
    player1->opponent = player1;
}

void EditorMode::assignTargetBalls()
{
    if (!player1) return;
    player1->targets.clear();
    for (int n = 1; n < 16; ++n)
        if (balls[n]) player1->targets.push_back(balls[n]);
}

void EditorMode::judgeShot()
{
    setBallInHand(false);
    // Respotted before the snapshot, so the recorded layout has the cue ball at home; the shot
    // record may be reset only after this test.
    if (GameUtils::g_shotRecord.cueBallPocketed) respotBallAtHome(balls[0]);
    pushSnapshot();
    resetShotRecord(false);
    GameUtils::g_shotRecord.shooter = player1;
    setTurn(player1);
}

void EditorMode::setUsable(ui::Widget* button, bool usable)
{
    if (!button) return;
    button->setEnabled(usable);
    button->setBright(usable);
    button->setOpacity(usable ? 255 : kDimmedOpacity);
}

void EditorMode::applyEditState()
{
    GameUtils::g_shotRecord.ballInHand = false;
    shot().setTouchEnabled(true);
    Table* t = table();
    // Off while the rest is worked out; the final setting follows below, once the layout has been
    // checked.
    if (t) t->setEnabled(false);
    // With three entries, cursor 0 allows only redo, cursor 1 both and cursor 2 only undo.
    setUsable(undoButton, cursor > 0);
    setUsable(redoButton, !history.empty() && cursor + 1 < history.size());
    const int level = GameUtils::g_currentLevel.get();
    setUsable(previousButton, level > 0);
    setUsable(nextButton, level < LevelCatalog::getListedLevelCount() - 1);
    validateLayout();
    const bool editing = state == kEditing;
    if (t) t->setEnabled(!editing);
    if (editListener) editListener->setEnabled(editing);
    setUsable(removeButton, editing);
    setUsable(selectAllButton, editing);
    for (ui::Widget* flag : flagButtons) setUsable(flag, editing);
    refreshFlagButtons();
    if (editing) {
        if (selection.empty() && balls[0]) selectBall(balls[0]);
        for (BallSprite* b : selection) b->showMarker(false);
    } else {
        for (BallSprite* b : selection) b->hideMarker();
    }
}

void EditorMode::newSession()
{
    NoticeManager::clear();
    if (Table* t = table()) t->reset();
    setBallInHand(false);
    if (scene && scene->ballTray) scene->ballTray->releaseAll();
    // Emptied before pushSnapshot, so that the loaded level becomes the first entry.
    history.clear();
    cursor = 0;
    resetTable();
    pushSnapshot();
    resetShotRecord(false);
    GameUtils::g_shotRecord.shooter = player1;
    setTurn(player1);
}

void EditorMode::toast(TextId text) { toast(std::string(TextTable::getText(text))); }

void EditorMode::toast(const std::string& text) { NoticeManager::showToast(text, Color3B::WHITE, kToastSeconds, true); }
