/*
 * Builds a table with a triangular rack and runs a loop of computer turns on it. Entering the
 * screen starts the first turn; when the table reports through onStopped that the shot is over, a
 * delayed callback decides whether to rack again and starts the next one. Each turn gets a fresh
 * player planned from the current balls, while the table controls are made once and shared by all
 * players.
 */
#include "screens/ComputerTurnScreen.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "play/PlanTable.h"
#include "play/SkilledComputerPlayer.h"
#include "play/TableControls.h"
#include "table/CueBallSprite.h"
#include "table/Table.h"

using namespace engine;

namespace {

constexpr const char* kGameSheet = "sheets/game.json";
constexpr const char* kNextTurnKey = "computer_turn_next";
constexpr int kRackRows = 5;
constexpr float kRackGap = 0.2f;     // pixels between neighbours
constexpr float kApexAlong = 0.75f;  // of the table's width: the foot spot
constexpr float kScreenMargin = 16;
// The usual rack order, the 8 in the middle of the third row.
constexpr int kRackOrder[15] = {1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};

}  // namespace

Scene* ComputerTurnScreen::createScene()
{
    auto* screen = createAutoreleased<ComputerTurnScreen>();
    if (!screen) return nullptr;
    auto* scene = Scene::create();
    scene->addChild(screen);
    return scene;
}

ComputerTurnScreen::ComputerTurnScreen() = default;

// The player goes before the controls it holds, both before the table.
ComputerTurnScreen::~ComputerTurnScreen()
{
    player.reset();
    controls.reset();
}

bool ComputerTurnScreen::init()
{
    if (!BaseScene::init()) return false;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kGameSheet);
    table = Table::create();
    if (!table) return false;
    const Size size = getContentSize(), own = table->getContentSize();
    // The smaller of the two ratios is used, so the whole table fits inside the margins
    // undistorted. A 1000 x 500 table on a 1280 x 720 screen gets min(1248 / 1000, 688 / 500) =
    // 1.248.
    if (own.width > 0 && own.height > 0)
        table->setScale(
            std::min((size.width - 2 * kScreenMargin) / own.width, (size.height - 2 * kScreenMargin) / own.height));
    table->setAnchorPoint(Vec2(0.5f, 0.5f));
    table->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(table);
    rack();
    controls = std::make_unique<TableControls>(table);
    table->onStopped = [this] { onShotDone(); };
    return true;
}

void ComputerTurnScreen::rack()
{
    const Size area = table->tableArea->getContentSize();
    const float d = 2 * GameUtils::g_tableSpec.ballRadius + kRackGap;
    const Vec2 apex(kApexAlong * area.width, 0.5f * area.height);
    int k = 0;
    // Rows lie d x sqrt(3) / 2 apart and neighbours in a row d apart, so touching rows are also d
    // apart ball to ball: the first ball of row 1 sits at (0.866d, -0.5d) from the apex, a
    // distance of d. k runs on across rows, so row 2 takes entries 3 to 5.
    for (int row = 0; row < kRackRows; ++row)
        for (int i = 0; i <= row; ++i, ++k)
            if (BallSprite* b = table->addBall(kRackOrder[k], apex + Vec2(row * d * 0.8660254f, (i - row * 0.5f) * d)))
                objectBalls.push_back(b);
}

void ComputerTurnScreen::onEnter()
{
    BaseScene::onEnter();
    // Entering again with a player already made does not start another break.
    if (!player) startTurn(true);
}

void ComputerTurnScreen::startTurn(bool breakShot)
{
    GameUtils::g_shotRecord = ShotRecord{};
    GameUtils::g_shotRecord.breakShot = breakShot;
    // The old player is destroyed before the new one is built; assigning alone would let both
    // exist for a moment with the same controls.
    player.reset();
    player = std::make_unique<SkilledComputerPlayer>(PlanTable::fromTable(*table, objectBalls));
    player->setControls(controls.get());
    player->startTurn();
}

void ComputerTurnScreen::onShotDone()
{
    // The work waits for the scheduler, so the player is not replaced, nor the table reset, inside
    // the table's own onStopped call.
    scheduleOnce(
        [this](float) {
            // none_of is also true for an empty list, so a rack that produced no balls counts as
            // cleared.
            const bool cleared =
                std::none_of(objectBalls.begin(), objectBalls.end(), [](const BallSprite* b) { return b->onTable; });
            const bool again = cleared || !table->cueBall->onTable;
            if (again) table->reset();
            startTurn(again);
        },
        kNextTurnDelay, kNextTurnKey);
}

void ComputerTurnScreen::exit() { switchScreen(ScreenId::MainMenu); }
