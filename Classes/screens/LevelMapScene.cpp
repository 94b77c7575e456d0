/*
 * Builds the level-select screen and turns its taps into level starts. init sets the shared game
 * settings, works out the newly unlocked levels, places the corner buttons and ends with
 * createMap, which sets up the scrolling map and hooks its taps to onLevelTapped. A tap and the
 * end of a reveal both lead to showLevelDialog, whose play callback reaches onPlayLevel and the
 * switch to the game. State crosses screens in GameUtils: g_mapFocusLevel asks for a reveal and is
 * used up here, while g_currentLevel carries the chosen level out.
 */
#include "screens/LevelMapScene.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Layout.h"
#include "foundation/GameUtils.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/PlacementHooks.h"
#include "foundation/TextTable.h"
#include "play/LevelCatalog.h"
#include "screens/LaunchLoadingScene.h"
#include "screens/LevelIntroPopup.h"
#include "screens/LevelMapNode.h"
#include "ui/EffectButton.h"
#include "ui/PopupLayer.h"

using namespace engine;

namespace {

constexpr float kButtonInsetX = 54;
constexpr float kButtonInsetY = 40;
constexpr float kButtonSlide = 0.3f;
constexpr int kBlockerZ = 100000;
constexpr float kRevealSeconds = 1.9f;
constexpr float kNoRevealSeconds = 0.016f;

const char* text(TextId id) { return TextTable::getText(id); }

int highestUnlocked() { return LevelResultsStore::getInstance()->highestUnlockedLevel.get(); }
}  // namespace


// A null result is what makes LoadingScene::goToTarget fall back to the main menu.
Scene* LevelMapScene::createScene()
{
    auto* screen = createAutoreleased<LevelMapScene>();
    if (!screen) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(screen);
    return scene;
}

bool LevelMapScene::init()
{
    if (!BaseScene::init()) return false;
    kind = ScreenKind::LevelMap;
    GameUtils::g_gameType = 0;
    GameUtils::setTableSpec(1);
    GameUtils::g_skillLevel = 2;

    // The set has to be rebuilt before createMap runs, because createMap picks the reveal delay by
    // whether it is empty.
    g_newlyUnlockedLevels.clear();
    const int highest = highestUnlocked();
    // The range starts one past the last seen level: with 4 seen and 6 the highest, the set gets 5
    // and 6. When nothing is new the loop does not run.
    for (int level = g_lastSeenUnlockedLevel + 1; level <= highest; ++level) g_newlyUnlockedLevels.insert(level);
    g_lastSeenUnlockedLevel = highest;

    const Size size = g_visibleSize;
    struct Corner {
        TextId name, image;
        Vec2 home;
        SlideEdges edges;
        void (LevelMapScene::*click)();
    } corners[] = {
        {text_back_button_name,
         text_map_back_image,
         Vec2(kButtonInsetX, size.height - kButtonInsetY),
         {SlideEdge::Left, SlideEdge::Left},
         &LevelMapScene::onExitButton},
        {text_options_button_node,
         text_settings_button_image,
         Vec2(size.width - kButtonInsetX, size.height - kButtonInsetY),
         {SlideEdge::Right, SlideEdge::Right},
         &LevelMapScene::onOptionsButton},
    };
    for (const Corner& c : corners) {
        // The member pointer is copied because c refers to a local array that is gone by the time
        // a click runs the lambda.
        auto click = c.click;
        EffectButton* b = getOrCreateButton(
            this, text(c.name), [this, click] { (this->*click)(); }, c.home, c.edges, kButtonSlide, text(c.image),
            text(text_default_string), false, false, true, ui::TextureResType::PLIST);
        if (b) {
            b->setDecorations(ButtonDecoration::Shine);
            b->setLocalZOrder(1);
        }
    }
    createMap();
    PlacementHooks::onLevelMapEnter();
    return true;
}

void LevelMapScene::createMap()
{
    const int highest = highestUnlocked();
    const int count = LevelCatalog::getLevelCount();
    int focus = GameUtils::g_mapFocusLevel;
    // -1 means no focus was asked for. The map then opens at the current level, or at the highest
    // unlocked one when that index is out of range: with 30 levels, 29 is kept and 30 is replaced.
    if (focus == -1) {
        focus = GameUtils::g_currentLevel.get();
        if (focus < 0 || focus >= count) focus = highest;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    map = LevelMapNode::create();
    if (!map) return;
    // The scale makes the map as high as the visible area: content 640 high on a 320 high screen
    // gets 0.5.
    map->setScale(visible.height / map->getContentSize().height);
    map->setLevelsPerSegment(10);
    map->setLevelCount(static_cast<uint32_t>(count));
    map->setCurrentLevel(static_cast<uint32_t>(highest));
    map->setScrollMin(LevelMapNode::kButtonStripX - visible.width / 4);
    // count / 10 is an integer division, so 25 levels give 2 and a limit of 2.2 segment widths.
    map->setScrollMax((static_cast<float>(count / 10) + 0.2f) * LevelMapNode::kSegmentWidth);
    map->jumpToLevel(static_cast<uint32_t>(focus));
    map->levelSelected = [this](int level) { onLevelTapped(level); };
    addChild(map);

    if (GameUtils::g_mapFocusLevel == -1) return;
    auto* blocker = ui::Layout::create();
    blocker->setContentSize(visible);
    blocker->setTouchEnabled(true);
    blocker->setEnabled(true);
    blocker->setSwallowTouches(true);
    // The z order puts this layer over the map and the corner buttons (z 1), so a tap cannot reach
    // them during the reveal.
    addChild(blocker, kBlockerZ);
    // The focus is taken now: the global is cleared before the reveal ends.
    const int level = GameUtils::g_mapFocusLevel;
    const float delay = g_newlyUnlockedLevels.empty() ? kNoRevealSeconds : kRevealSeconds;
    // The raw blocker pointer stays valid until the callback because this screen holds it as a
    // child and onRevealDone is what removes it.
    scheduleOnce([this, level, blocker](float) { onRevealDone(level, blocker); }, delay, text(text_key_map_focus));
    GameUtils::g_mapFocusLevel = -1;
}

void LevelMapScene::onRevealDone(int level, Node* blocker)
{
    showLevelDialog(level);
    blocker->removeFromParent();
}

void LevelMapScene::onLevelTapped(int level)
{
    PlacementHooks::onLevelTapped(level + 1);
    showLevelDialog(level);
}

void LevelMapScene::showLevelDialog(int level)
{
    // The map is null when its creation failed; the hint is then null too and both callbacks do
    // nothing.
    Sprite* hint = map ? map->tapHint : nullptr;
    auto hideHint = [hint] {
        if (hint) {
            hint->setVisible(false);
            hint->setOpacity(0);
        }
    };
    auto showHint = [hint] {
        if (hint) {
            hint->setVisible(true);
            // Hiding also set the opacity to 0, so making the hint visible alone would leave it
            // transparent.
            hint->setOpacity(255);
        }
    };
    LevelIntroPopup::showDialog(
        this, level, [this, level] { onPlayLevel(level); }, hideHint, showHint, true, false);
}

void LevelMapScene::onPlayLevel(int level)
{
    PlacementHooks::onLevelPlay(level + 1);
    // createMap reads this global as well, so the map opens at the level played last when no focus
    // is asked for.
    GameUtils::g_currentLevel.set(level);
    switchScreen(ScreenId::Game);
}

void LevelMapScene::onExitButton()
{
    PlacementHooks::onLevelMapExit();
    exit();
}

void LevelMapScene::onOptionsButton()
{
    PlacementHooks::onLevelMapOptions();
    if (PopupLayer* options = getOptionsPopup()) options->open();
}

void LevelMapScene::goBack() { switchScreen(ScreenId::MainMenu); }
