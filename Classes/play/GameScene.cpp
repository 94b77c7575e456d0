/*
 * Builds the game screen around one game mode and ties their lifetimes together. Set-up runs as a
 * chain in init: the mode first, then the widgets, the shot controller that joins both, the
 * layout, and last the match. A step that fails ends the chain, and the destructor copes with
 * whatever part was built. The aim, spin, force and shoot calls keep no state here; they pass
 * straight to the single shared ShotController, which has to be bound to this screen before a mode
 * or player uses them.
 */
#include "play/GameScene.h"

#include <cstdlib>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/PlacementHooks.h"
#include "foundation/TextTable.h"
#include "play/ChallengeMode.h"
#include "play/GameMode.h"
#include "play/GameModeFactory.h"
#include "play/TutorialMode.h"
#include "table/CueStick.h"
#include "table/ShotController.h"
#include "table/Table.h"
#include "ui/NoticeManager.h"

using namespace engine;

namespace {

constexpr TableSpecKey kChallengeTable = 1;
constexpr TableSpecKey kEditorTable = 2;
}  // namespace

std::function<GameMode*(GameScene*)> GameScene::modeFactory;

Scene* GameScene::createScene()
{
    const int tag = std::rand();  // 0 .. 2^31 - 1
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    scene->setTag(tag);
    auto* screen = createAutoreleased<GameScene>();
    if (!screen) {
        log("game screen: it could not be made (game type %d)", GameUtils::g_gameType);
        return nullptr;
    }
    screen->setTag(tag);
    scene->addChild(screen);
    return scene;
}

GameScene::~GameScene()
{
    // Comes before the mode is deleted, because the controller was given pointers to the mode and
    // the widgets. After a normal exit this is a second release; when init failed, onExit never
    // ran and this is the only one.
    ShotController::getInstance()->release(this);
    HostBridge::hideBanner();
    delete mode;
    mode = nullptr;
    NoticeManager::clear();
    PlacementHooks::onGameExit();
}

bool GameScene::init()
{
    // Shown before the base is set up, since fitToVisibleSize takes the banner's height off the
    // screen.
    HostBridge::showBanner();
    if (!BaseScene::init()) return false;
    kind = ScreenKind::Game;
    if (!createGameMode()) return false;
    // The launch reads the cue catalogue; a game screen made without it reads it here.
    if (g_cueList.empty()) CueStick::loadCatalogue();
    if (!buildUi()) return false;
    bindShotController();
    computeVerticalLayout();
    layoutScreen();
    initEventListeners();
    PlacementHooks::onGameEnter();
    // Last, because starting a match places balls, aims and sets power, which needs the table, the
    // HUD slot and the bound controller.
    mode->startMatch();
    return true;
}

void GameScene::onExit()
{
    ShotController::getInstance()->release(this);
    BaseScene::onExit();
}

void GameScene::fitToVisibleSize()
{
    // Starts again from the director's size on each call, so repeated calls don't take the banner
    // off twice. With 720 visible and a banner of 90, the screen is 630 high and stands at y 90.
    const float banner = HostBridge::getBannerSize().height;
    g_visibleSize = Director::getInstance()->getVisibleSize();
    g_visibleSize.height -= banner;
    setPositionY(banner);
    setContentSize(g_visibleSize);
}

void GameScene::setBackground()
{
    BaseScene::setBackground(TextTable::getText(text_frame_game_background), ui::TextureResType::PLIST);
}

bool GameScene::createGameMode()
{
    // The tutorial returns from inside the switch, so neither modeFactory nor GameModeFactory is
    // asked for it.
    switch (GameUtils::g_gameType) {
    case kChallengeGame: GameUtils::setTableSpec(kChallengeTable); break;
    case kEditorGame: GameUtils::setTableSpec(kEditorTable); break;
    case kTutorialGame: mode = new TutorialMode(this); return true;
    default: logMessage(LogLevel::Error, "game screen: no game type %d", GameUtils::g_gameType); return false;
    }
    if (modeFactory)
        mode = modeFactory(this);
    else if (GameUtils::g_gameType == kChallengeGame)
        mode = new ChallengeMode(this);
    // A mode of a subsystem above this one (the editor), else the base mode.
    else if (!(mode = GameModeFactory::create(GameUtils::g_gameType, this)))
        mode = new GameMode(this);
    // An installed modeFactory may give null; init then fails and createScene returns null.
    return mode != nullptr;
}

void GameScene::bindShotController()
{
    // Needs the mode and the widgets to exist already. Widgets that could not be made are handed
    // over as null.
    ShotControls parts;
    parts.screen = this;
    parts.table = table;
    parts.fineAimWheel = fineAimWheel;
    parts.powerMeter = powerMeter;
    parts.ballTray = ballTray;
    parts.targetPreview = targetBallNode;
    parts.spinPopup = getSpinPopup();
    parts.spinButton = spinButton;
    parts.gameMode = mode;
    ShotController::getInstance()->init(parts);
}

void GameScene::initEventListeners()
{
    auto* relayout =
        EventListenerCustom::create(TextTable::getText(event_relayout), [this](EventCustom*) { layoutControls(); });
    if (relayout) Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(relayout, this);
}

void GameScene::setHudContent(Node* panel)
{
    // A null panel leaves the present one in place. The 1010 x 100 slot puts a panel's centre at
    // (505, 50).
    if (!hudNode || !panel) return;
    hudNode->removeAllChildren();
    panel->setName(TextTable::getText(text_hud_panel_name));
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& s = hudNode->getContentSize();
    panel->setPosition(Vec2(s.width / 2, s.height / 2));
    hudNode->addChild(panel);
}

void GameScene::aimAt(const Vec2& point) { ShotController::getInstance()->aimAt(point); }

void GameScene::tweenAimAt(const Vec2& point, std::function<void()> done)
{
    ShotController::getInstance()->tweenAimAt(point, std::move(done));
}

float GameScene::getAimAngle() { return ShotController::getInstance()->aimAngle; }

void GameScene::setAimAngle(float angle) { ShotController::getInstance()->setAngle(angle); }

void GameScene::aimAtNearestBall() { ShotController::getInstance()->aimAtNearestBall(); }

Vec2 GameScene::getSpin()
{
    // The controller keeps the tip offset in metres: spin x R / 32.
    const float r = GameUtils::g_tableSpec.ballRadius;
    // Undoes that scaling: with R = 16, an offset of 0.5 gives a spin of 1. A radius of zero, as
    // before a table spec is set, gives no spin instead of a division by zero.
    return r > 0 ? ShotController::getInstance()->spinOffset * (32 / r) : Vec2();
}

void GameScene::setSpin(const Vec2& spin) { ShotController::getInstance()->setSpin(spin); }

void GameScene::setForce(float power) { ShotController::getInstance()->setForce(power); }

void GameScene::tweenForce(float power, std::function<void()> done)
{
    ShotController::getInstance()->tweenForce(power, std::move(done));
}

void GameScene::shoot() { ShotController::getInstance()->shoot(); }

void GameScene::setTouchEnabled(bool enabled) { ShotController::getInstance()->setTouchEnabled(enabled); }
