/*
 * Shows the main menu and leads from it to the tutorial or the level map. onEnter asks a getter
 * for each node, which finds it by name or builds it, and slides the results in. The Play button
 * carries a repeating schedule that runs pulsePlayButton, while a click on it runs onPlay. A game
 * started here is described by globals in GameUtils, which startGame writes before it switches
 * screens.
 */
#include "screens/MainScene.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "foundation/PlacementHooks.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"
#include "screens/LoadingScene.h"
#include "ui/ButtonEffects.h"
#include "ui/EffectButton.h"
#include "ui/SlidingNode.h"

using namespace engine;

namespace {

constexpr int kLogoZ = -99;
constexpr int kCornerButtonZ = 1010;
constexpr int kPlayGlowZ = -10;
constexpr float kLogoSlide = 0.2f;
constexpr float kLogoGlowOpacity = 0.75f;
const Vec2 kLogoShare(0.5f, 0.7f);
const Vec2 kPlayShare(0.5f, 0.32f);
constexpr float kCornerInset = 60.0f;
// On screens wider than 1.8 : 1 the top-left button keeps clear of a notch.
constexpr float kWideAspect = 1.8f;
constexpr float kWideCornerX = 100.0f;
constexpr float kPlayGlowRise = 13.0f;

// The pulse: Play swells after 0.3 s; its glow flares after 0.5 s.
constexpr float kPulseButtonDelay = 0.3f;
constexpr float kPulseSwell = 1.2f;
constexpr float kPulseSwellTime = 0.2f;
constexpr float kPulseSettleTime = 0.08f;
constexpr float kPulseGlowDelay = 0.5f;
constexpr float kPulseGlowAppear = 0.016f;
constexpr float kPulseGlowSpread = 0.5f;
constexpr float kPulseGlowHeight = 1.5f;

constexpr GameType kTutorialType = 2;
constexpr TableSpecKey kTutorialTable = 0;
constexpr SkillLevel kTutorialSkill = 2;

const SlideEdges kFromTop{SlideEdge::Top, SlideEdge::Top};
const SlideEdges kFromRight{SlideEdge::Right, SlideEdge::Right};
const SlideEdges kFromBottom{SlideEdge::Bottom, SlideEdge::Bottom};
const SlideEdges kFromLeft{SlideEdge::Left, SlideEdge::Left};

std::string text(TextId id) { return TextTable::getText(id); }

// Fixes the arguments that the menu's buttons share and leaves the rest to the caller. The result
// can be null, so callers check it before they use it.
EffectButton* framedButton(MainScene* menu, TextId name, std::function<void()> onClick, const Vec2& home,
                           const SlideEdges& edges, TextId image, bool immediate)
{
    return BaseScene::getOrCreateButton(menu, text(name), std::move(onClick), home, edges, MainScene::kButtonSlide,
                                        text(image), text(text_default_string), true, immediate, false,
                                        ui::TextureResType::PLIST);
}

}  // namespace

Scene* MainScene::createScene()
{
    auto* screen = createAutoreleased<MainScene>();
    if (!screen) return nullptr;
    auto* scene = Scene::create();
    scene->addChild(screen);
    return scene;
}

// The globals are written before the switch because the game screen is created without arguments
// (LoadingScene::createTargetScene), so the choice cannot be passed to it directly.
void MainScene::startGame(GameType type, TableSpecKey key, SkillLevel skill)
{
    GameUtils::g_skillLevel = skill;
    GameUtils::setTableSpec(key);
    GameUtils::g_gameType = type;
    switchScreen(ScreenId::Game);
}

void MainScene::startTutorial() { startGame(kTutorialType, kTutorialTable, kTutorialSkill); }

bool MainScene::init()
{
    if (!BaseScene::init()) return false;
    kind = ScreenKind::MainMenu;
    return true;
}

void MainScene::onEnter()
{
    BaseScene::onEnter();
    PlacementHooks::onMenuEnter();
    // Each getter may return null and its node is then skipped, so a menu whose logo frame is not
    // loaded still shows its buttons.
    if (SlidingNode* logo = getLogo()) logo->show();
    if (EffectButton* settings = getSettingsButton()) settings->show();
    if (EffectButton* topLeft = getTopLeftButton()) topLeft->show();
    if (EffectButton* play = getPlayButton()) play->show();
}

SlidingNode* MainScene::getLogo()
{
    const std::string name = text(text_logo_node);
    if (auto* existing = dynamic_cast<SlidingNode*>(getChildByName(name))) return existing;
    Sprite* logo = LoadingScene::createLogo();
    // Nothing has been added at this point, so a later call can try again once the frame is
    // loaded.
    if (!logo) return nullptr;
    ButtonEffects::addGlow(logo, logo->getSpriteFrame(), kLogoGlowOpacity);
    SlidingNode* panel = SlidingNode::create(
        logo, Vec2(g_visibleSize.width * kLogoShare.x, g_visibleSize.height * kLogoShare.y), kFromTop, kLogoSlide);
    if (!panel) return nullptr;
    // The lookup at the top of this method depends on this name; without it each call would add
    // another logo.
    panel->setName(name);
    addChild(panel, kLogoZ);
    return panel;
}

EffectButton* MainScene::getSettingsButton()
{
    EffectButton* button = framedButton(
        this, text_settings_button_node, [this] { onSettingsButton(); },
        Vec2(g_visibleSize.width - kCornerInset, g_visibleSize.height - kCornerInset), kFromRight,
        text_settings_button_image, true);
    if (button) button->setLocalZOrder(kCornerButtonZ);
    return button;
}

EffectButton* MainScene::getTopLeftButton()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    // The height is tested first to avoid a division by zero. A 2400 x 1080 area has a ratio of
    // 2.22 and puts the button at x = 100; 1920 x 1080 has 1.78 and keeps 60.
    const float x = visible.height > 0 && visible.width / visible.height > kWideAspect ? kWideCornerX : kCornerInset;
    EffectButton* button = framedButton(
        this, text_top_left_button_node, [] {}, Vec2(x, g_visibleSize.height - kCornerInset), kFromLeft,
        text_top_left_button_image, false);
    if (button) button->setLocalZOrder(kCornerButtonZ);
    return button;
}

EffectButton* MainScene::getPlayButton()
{
    // Everything past this return must happen once per button: the glow is added and the pulse is
    // scheduled there. pulsePlayButton calls this getter on every pulse, so without the return
    // glows and schedules would pile up.
    if (auto* existing = dynamic_cast<EffectButton*>(getChildByName(text(text_play_button_node)))) return existing;
    EffectButton* button = framedButton(
        this, text_play_button_node, [this] { onPlay(); },
        Vec2(g_visibleSize.width * kPlayShare.x, g_visibleSize.height * kPlayShare.y), kFromBottom,
        text_play_button_image, false);
    if (!button) return nullptr;
    button->setDecorations(ButtonDecoration::Glow);
    if (Sprite* glow = Sprite::createWithSpriteFrameName(text(text_frame_play_glow))) {
        const Size size = button->getContentSize();
        // Child positions count from the button's bottom-left corner, so a 200 x 80 button puts
        // the glow at (100, 53), 13 points above its centre.
        glow->setPosition(size.width * 0.5f, size.height * 0.5f + kPlayGlowRise);
        // The glow starts transparent and shows only while pulsePlayButton fades it in and out;
        // that method finds it by the name set here.
        glow->setOpacity(0);
        glow->setName(text(text_frame_play_glow));
        // The negative z order draws the glow behind the button.
        button->addChild(glow, kPlayGlowZ);
    }
    // The schedule belongs to the button, so the pulse stops when the button is removed.
    button->schedule([this](float) { pulsePlayButton(); }, kPulseInterval, Scheduler::REPEAT_FOREVER, kPulseDelay,
                     text(text_key_play_pulse));
    return button;
}

void MainScene::onSettingsButton()
{
    PlacementHooks::onMenuSettings();
    toggleSettingsMenu();
}

void MainScene::pulsePlayButton()
{
    EffectButton* button = getPlayButton();
    if (!button) return;
    // The swell is relative to the scale found now and returns to it: 1 goes to 1.2 and back to 1,
    // ending after 0.58 s. A pulse that began during another would take a half-swollen scale as
    // its rest size, so kPulseInterval has to stay longer than this sequence.
    const float s = button->getScale();
    button->runAction(Sequence::create(DelayTime::create(kPulseButtonDelay),
                                       ScaleTo::create(kPulseSwellTime, kPulseSwell * s),
                                       ScaleTo::create(kPulseSettleTime, s)));
    Node* glow = button->getChildByName(text(text_frame_play_glow));
    if (!glow) return;
    // The glow appears at 0.5 s, just as the button reaches full size. It then stretches to 1.2
    // times the width and 1.5 times the height while it fades, ending at about 1.02 s. The short
    // ScaleTo beside the fade-in undoes the stretch left by the pulse before.
    glow->runAction(
        Sequence::create(DelayTime::create(kPulseGlowDelay),
                         Spawn::create(FadeIn::create(kPulseGlowAppear), ScaleTo::create(kPulseGlowAppear, s)),
                         Spawn::create(ScaleTo::create(kPulseGlowSpread, kPulseSwell * s, kPulseGlowHeight * s),
                                       FadeOut::create(kPulseGlowSpread))));
}

void MainScene::onPlay()
{
    PlacementHooks::onMenuPlay();
    SettingsStore* settings = SettingsStore::getInstance();
    // Without a settings store the first run cannot be known, and Play goes to the level map.
    if (settings && settings->firstRun) {
        // The flag is cleared on the press and not when the tutorial ends, so the next press of
        // Play opens the level map even if the tutorial was left early.
        settings->firstRun = false;
        settings->dirty = true;
        startTutorial();
        // startTutorial has already asked for the game screen; falling through would ask for the
        // level map as well.
        return;
    }
    switchScreen(ScreenId::LevelMap);
}
