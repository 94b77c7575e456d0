#pragma once
// The level editor: the developer's game mode (game type 1, table key 2),
// which loads a listed level onto the table and lets the developer move,
// snap, rack and remove its balls, check the layout, undo and redo layouts,
// try shots, step through the listed levels and export a level line.
//
// States. Editing (0): the editing touches and keys act, the table's own
// aiming touch is off, remove, select all and the flag toggles work and
// the selected balls show their markers. Test play (1): the table aims and
// shoots as in a game, the editing touches are off and those buttons are
// dimmed; the selection is kept. The mode starts in test play; only the
// edit/test button switches (applyEditState makes HUD and inputs agree).
//
// A match (startMatch, from the game screen and any restart): the HUD and
// the guide panel are built again, the current listed level is loaded
// (clamped into the listed levels; the catalogue is read first when it has
// not been yet), the player is one BasicPlayer who is its own opponent, the
// keyboard and the editing touches are switched on, and the layout becomes
// a new history entry. No shot scores, wins or loses: the layout after a
// test shot is recorded and the turn goes back to the player.
//
// Editing (EditorEditing.cpp): a tap selects a ball (with Ctrl held it is
// added or taken out, but the last selected ball stays); a drag on the
// table moves the whole selection; the arrows nudge it by 0.5 px every
// 0.05 s while held (5 px with Ctrl); with Shift held a single selected
// ball snaps to the visible guides. After every move the layout is checked:
// overlapping balls, balls in a cushion or outside the table turn red, and
// a layout without its cue ball on the table is wrong too; the export is
// then disabled. A finished drag or nudge that changed the layout is a
// history entry. An empty selection (Select all with no object ball on
// the table) drags and nudges nothing; Select all then takes the cue ball.
// A nudge is stopped where it was started, by any arrow release in either
// state, by the state switch and by a restart, whatever the selection has
// become meanwhile.
//
// Operations that change the layout record it (pushSnapshot, which also
// refreshes the HUD), re-aim at the current angle and toast what they did.
// Edit/test, remove, select all and the flags are refused while a shot
// rolls, and the last three also in test play; a refused button does
// nothing and shows nothing.
//
// A plain object owned by the game screen, like every mode. Its listeners
// are registered on nodes of the game screen, so none outlives it. Engine
// thread only.

#include <memory>
#include <string>
#include <vector>

#include "editor/LayoutSnapshot.h"
#include "editor/SnapGuide.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"
#include "foundation/TextIds.h"
#include "play/GameMode.h"
#include "play/LevelRecord.h"

namespace engine {
class DrawNode;
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
enum class KeyCode : int;
namespace ui {
class Widget;
}
}  // namespace engine

class Table;

using EditorState = int;
using GuideLayer = int;

class EditorMode : public GameMode {
public:
    static constexpr EditorState kEditing = 0;
    static constexpr EditorState kTestPlay = 1;
    static constexpr GuideLayer kBuiltInLayer = 1;
    static constexpr GuideLayer kCueLinesLayer = 2;
    static constexpr GuideLayer kUserLayer = 4;
    static constexpr float kNudgeStep = 0.5f;
    static constexpr float kNudgeInterval = 0.05f;
    static constexpr float kCtrlNudgeFactor = 10;
    static constexpr float kDragThreshold = 20;
    static constexpr float kOverlapFactor = 0.99489489f;
    static constexpr float kMoveEpsilon = 1.1920929e-7f;
    static constexpr float kLabelWidth = 80;
    static constexpr uint8_t kDimmedOpacity = 96;

    explicit EditorMode(GameScene* scene);
    ~EditorMode() override;

    // --- the mode (EditorMode.cpp) ---
    void restart() override;
    void judgeShot() override;
    void resetTable() override;
    void initPlayer() override;
    void assignTargetBalls() override;
    // A fraction of the table area's size, in table-area pixels.
    engine::Vec2 toTableSpace(const engine::Vec2& fraction) const;
    // HUD and inputs made to agree with the state, the history and the
    // level, and the layout checked.
    void applyEditState();
    // A fresh history on the current level (nothing calls it yet).
    void newSession();
    engine::Size tableSize() const;
    // Enabled and bright, or disabled and dimmed (the grey look alone hardly
    // shows on the editor's light buttons).
    static void setUsable(engine::ui::Widget* button, bool usable);
    bool isSimulating() const;

    // --- HUD and level operations (EditorHud.cpp) ---
    // The HUD from layout text 365, its buttons wired by name.
    void buildEditorHud();
    // The text, and the label scaled down to fit 80 points when wider.
    void setString(engine::Node* label, const std::string& text);
    // Each flag toggle yellow while its flag is set, else white.
    void refreshFlagButtons();
    // Every ball back at its place in the full rack, the tray emptied.
    void rackDefault();
    // One entry back (past the first only); during a shot, the shot stopped
    // at the entry under the cursor, which stays.
    void onUndo();
    void onRedo();
    // The listed level before or after, never past the ends.
    void onPreviousLevel();
    void onNextLevel();
    void onRackFull();
    // Balls 1 to 9 in a diamond with its point at (0.7 W, 0.5 H); 10 to 15 off.
    void onRackNineBall();
    // Every object ball on the table at a random free spot inside the
    // cushions (the game's seeded generator); the cue ball stays.
    void onScatterBalls();
    // Every object ball off the table.
    void onClearTable();
    void onToggleEditState();
    // The selection off the table, or, when its first ball is off, every
    // selected ball back at its home spot.
    void onRemoveSelected();
    // From the cue ball: every object ball on the table; otherwise (an empty
    // selection too) the cue ball alone.
    void onSelectAll();
    void toggleLevelFlag(int i);
    // The layout as a level definition line (LevelExport.h); also logged,
    // put on the clipboard and kept in lastExport.
    std::string exportLevelText();
    // The layout on the table as a level record (level flags, cue ball,
    // every object ball on the table in number order).
    LevelRecord currentLevelRecord() const;

    // --- touch and keyboard editing (EditorEditing.cpp) ---
    void enableTouchEditing();
    void enableKeyboard();
    void selectBall(BallSprite* ball);
    bool deselectBall(BallSprite* ball);
    void clearSelection();
    bool isSelected(const BallSprite* ball) const;
    void moveBalls(const std::vector<BallSprite*>& selection, const engine::Vec2& delta);
    bool align(engine::Vec2& p) const;
    bool validateLayout();
    bool onEditTouchBegan(engine::Touch* touch);
    void onEditTouchMoved(engine::Touch* touch);
    void onEditTouchEnded(engine::Touch* touch);
    void onKeyPressed(engine::KeyCode key);
    void onKeyReleased(engine::KeyCode key);
    void startNudge(const engine::Vec2& step);
    // Unschedules a running nudge where it was scheduled; then, with
    // `record`, a changed layout becomes a history entry.
    void stopNudge(bool record);
    bool isNudging() const { return nudgeNode.get() != nullptr; }
    void dispatchEditorEvent(TextId name);

    // --- guide panel (EditorGuides.cpp) ---
    // The panel (found, else loaded from layout text 415 at the bottom
    // centre), its canvases and listeners made once; layers 1 and 4 shown,
    // the built-in guides and the cue-ball lines rebuilt.
    void buildGuidePanel();
    void buildBuiltInGuides();
    // Eight lines through the cue ball: to the four inset corners and the
    // two middle pockets, then a horizontal and a vertical one.
    void rebuildCueBallLines();
    void clearUserGuides();
    // The newest user guide to the undone list, and back.
    void undoGuide();
    void redoGuide();
    // A new template of `kind`; the kind already being drawn ends drawing.
    void chooseGuideKind(SnapGuideKind kind);
    void toggleGuideLayer(GuideLayer bit);
    void refreshGuideCounter();
    // Kind buttons, layer toggles and the spread button by the state.
    void refreshGuideButtons();
    void drawGuides();
    // With Shift held: b moved so that a-b is vertical, horizontal or a
    // 45-degree diagonal (the longer leg shortened).
    void lockGuideAxis(const engine::Vec2& a, engine::Vec2& b) const;
    // Three or more selected balls spread evenly, in selection order, from
    // the earlier to the later ball of their farthest pair; nothing when
    // they all stand on one point.
    void onDistributeEvenly();
    bool onGuideTouchBegan(engine::Touch* touch);
    void onGuideTouchMoved(engine::Touch* touch);
    void onGuideTouchEnded(engine::Touch* touch);

    // --- layout history (EditorHistory.cpp) ---
    // The layout after the cursor (the redo future dropped), the cursor on it.
    void pushSnapshot();
    // The entry under the cursor onto the table.
    void restoreSnapshot();
    LayoutSnapshot takeSnapshot() const;
    // The layout on the table differs from the entry under the cursor.
    bool layoutChanged() const;

    std::vector<std::unique_ptr<LayoutSnapshot>> history;
    size_t cursor = 0;
    engine::EventListenerTouchOneByOne* editListener = nullptr;
    int touchMode = 0;  // 0 a tap candidate, 1 a drag
    EditorState state = kTestPlay;
    std::vector<BallSprite*> selection;  // not owned: the table's balls
    std::vector<BallSprite*> levelBalls;
    BallSprite* touchedBall = nullptr;

    engine::Node* hudRoot = nullptr;
    engine::ui::Widget* undoButton = nullptr;
    engine::ui::Widget* redoButton = nullptr;
    engine::ui::Widget* previousButton = nullptr;
    engine::ui::Widget* nextButton = nullptr;
    engine::ui::Widget* rackNineButton = nullptr;
    engine::ui::Widget* rackFullButton = nullptr;
    engine::ui::Widget* scatterButton = nullptr;
    engine::ui::Widget* clearButton = nullptr;
    engine::ui::Widget* editTestButton = nullptr;
    engine::ui::Widget* removeButton = nullptr;
    engine::ui::Widget* selectAllButton = nullptr;
    engine::ui::Widget* flagButtons[4] = {};
    engine::ui::Widget* exportButton = nullptr;
    engine::Node* historyLabel = nullptr;
    engine::Node* levelLabel = nullptr;

    bool ctrlHeld = false;
    bool shiftHeld = false;
    bool hasErrors = false;
    engine::Vec2 cushionChain[24];
    engine::Vec2 pocketCentres[6];
    bool levelFlags[4] = {true, false, false, false};
    std::string lastExport;

    // The nudge: the node its tick is scheduled on, and its step.
    engine::RefPtr<engine::Node> nudgeNode;
    engine::Vec2 nudgeStep;

    // Guides: the template of the next user guide (owned, never
    // autoreleased), the layers, and what the panel holds.
    std::unique_ptr<SnapGuide> guideBeingDrawn;
    engine::RefVector<SnapGuide> builtInGuides;
    engine::RefVector<SnapGuide> cueBallLines;
    engine::RefVector<SnapGuide> userGuides;
    engine::RefVector<SnapGuide> undoneGuides;
    GuideLayer guideLayers = 0;
    engine::Node* guidePanel = nullptr;
    engine::DrawNode* templateCanvas = nullptr;
    engine::DrawNode* guideCanvas = nullptr;
    engine::EventListenerTouchOneByOne* guideListener = nullptr;
    engine::Vec2 cueLineTargets[6];
    engine::Size guideTableSize;
    engine::ui::Widget* guideClearButton = nullptr;
    engine::ui::Widget* guideUndoButton = nullptr;
    engine::ui::Widget* guideRedoButton = nullptr;
    engine::ui::Widget* guideKindButtons[3] = {};  // line, rectangle, ellipse
    engine::ui::Widget* layerButtons[3] = {};      // layers 1, 2, 4
    engine::ui::Widget* distributeButton = nullptr;
    engine::Node* guideCounter = nullptr;

private:
    Table* table() const;
    void toast(TextId text);
    void toast(const std::string& text);
    void finishLayoutChange(TextId toastText);
};
