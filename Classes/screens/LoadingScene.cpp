/*
 * Runs a list of load steps, shows their progress and then replaces itself with the target screen.
 * init queues the resource step, onEnter starts the queued steps, and each resource event leads
 * back to finished through onResourceEvent. finished builds the visuals that can be built by then
 * and asks pred whether a step is still open; when none is, startHandOver fills the bar and
 * goToTarget swaps the scene. Because finished runs many times, the shown flags and
 * handOverStarted keep it from building or handing over twice.
 */
#include "screens/LoadingScene.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StringUtils.h"
#include "engine/ui/ProgressTimer.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "screens/LevelMapScene.h"
#include "screens/MainScene.h"
#include "screens/ResourceSets.h"

using namespace engine;

namespace {

constexpr float kBarHeightShare = 0.275f;
constexpr float kBarClimbPercent = 90.0f;
constexpr float kHandOverFill = 0.3f;
constexpr float kPercentLabelDrop = 50.0f;
constexpr float kPercentFontSize = 20.0f;
constexpr float kStatusFontSize = 26.0f;
constexpr uint8_t kStatusOpacity = 128;
constexpr float kStatusMargin = 5.0f;
constexpr float kFailedRowToastSeconds = 0.2f;
const Vec2 kLogoShare(0.5f, 0.7f);
const Vec2 kLogoBallOffset(282.0f, 58.0f);
constexpr float kLogoBallDuration = 0.6f;
const Vec2 kOverlayMotion(6.0f, 0.0f);
const Vec4 kOverlayTint(1.0f, 1.0f, 0.8f, 0.8f);

// No screen asks for it; it shows the game screen as 2 does.
constexpr int kSecondGameId = 3;

// The visuals ask this first, so that they wait for a sheet that is still loading instead of
// making sprites from missing frames.
bool hasFrame(TextId text) { return SpriteFrameCache::getInstance()->getSpriteFrameByName(TextTable::getText(text)); }

}  // namespace

Scene* LoadingScene::createWithTarget(ScreenId target)
{
    auto* screen = createAutoreleased<LoadingScene>();
    if (!screen) return nullptr;
    // The target has to be set before the screen enters a scene, since loadTexture reads it on
    // entry to choose the resources.
    screen->setTarget(target);
    auto* scene = Scene::create();
    scene->addChild(screen);
    return scene;
}

Scene* LoadingScene::createTargetScene(ScreenId target)
{
    // The id is compared as a number so that kSecondGameId can be matched too. An id that matches
    // nothing ends at the main menu.
    const int id = static_cast<int>(target);
    if (id == static_cast<int>(ScreenId::LevelMap)) return LevelMapScene::createScene();
    if (id == static_cast<int>(ScreenId::Game) || id == kSecondGameId) return GameScene::createScene();
    return MainScene::createScene();
}

bool LoadingScene::init()
{
    if (!BaseScene::init()) return false;
    kind = ScreenKind::Loading;
    // Completion is asked of ResourceSets at every check instead of being stored here, so each
    // finished() call sees the current state.
    steps.push_back({[this] { loadTexture(); }, [] { return ResourceSets::allProcessed(); },
                     TextTable::getText(text_status_loading)});
    return true;
}

void LoadingScene::onEnter()
{
    BaseScene::onEnter();
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].start) steps[i].start();
    // Covers the case where the starts have already completed everything: no further event might
    // come, and without this call the screen would then stay up.
    finished();
}

void LoadingScene::setBackground()
{
    // When showBackground is off the flag stays clear, so a later call can still build the
    // background once it is switched on.
    if (backgroundShown || !showBackground) return;
    BaseScene::setBackground();
    backgroundShown = true;
}

void LoadingScene::setTarget(ScreenId id) { target = id; }

bool LoadingScene::finished()
{
    // The visuals come before the check so that a bar that can be built exists by the time
    // startHandOver looks for it. Each build call returns at once when its visual is already up,
    // switched off or still without frames, so a sheet that arrives with one event shows on that
    // event's call.
    setBackground();
    buildLogo();
    buildProgressBar();
    const bool done = pred();
    if (done) startHandOver();
    return done;
}

bool LoadingScene::pred()
{
    // Steps are checked in list order, whatever order they complete in: with steps 0 and 2 done,
    // the label shows the text of step 1.
    for (const LoadStep& step : steps)
        if (step.isDone && !step.isDone()) {
            getStatusLabel()->setString(step.statusText);
            return false;
        }
    return true;
}

void LoadingScene::startHandOver()
{
    // A late event can call finished() again when all steps are done; the flag stops a second fill
    // and a second scene replacement.
    if (handOverStarted) return;
    handOverStarted = true;
    fillBarThen([this] { goToTarget(); });
}

void LoadingScene::fillBarThen(std::function<void()> next)
{
    Node* bar = getChildByName(TextTable::getText(text_progress_bar_name));
    // With no bar there is no action to run the callback, so it is called directly.
    if (!bar) return next();
    // The climb towards 90 % may still be running, and two ProgressTo actions on one bar would
    // both set its percentage.
    bar->stopAllActions();
    bar->runAction(Sequence::create(ProgressTo::create(kHandOverFill, 100.0f), CallFunc::create(std::move(next))));
}

void LoadingScene::goToTarget()
{
    Scene* next = createTargetScene(target);
    // When the main menu itself was the target, it is not tried a second time.
    if (!next && target != ScreenId::MainMenu) {
        logMessage(LogLevel::Error, "loading: screen %d could not be made; the main menu instead",
                   static_cast<int>(target));
        next = createTargetScene(ScreenId::MainMenu);
    }
    if (!next) {
        logMessage(LogLevel::Error, "loading: no screen to show; the loading screen stays");
        return;
    }
    Director::getInstance()->replaceScene(next);
}

Sprite* LoadingScene::createLogo()
{
    if (!hasFrame(text_frame_logo)) return nullptr;
    auto* logo = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_logo));
    if (!logo) return nullptr;
    if (auto* ball = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_logo_ball))) {
        ball->setPosition(kLogoBallOffset);
        logo->addChild(ball, 1);
        Animation* turn =
            GameUtils::getFrameAnimation(TextTable::getText(text_anim_logo_ball),
                                         TextTable::getText(text_format_logo_ball), 0, 1, kLogoBallDuration);
        if (turn) ball->runAction(RepeatForever::create(Animate::create(turn)));
    }
    return logo;
}

void LoadingScene::buildLogo()
{
    if (logoShown || !showLogo) return;
    Sprite* logo = createLogo();
    if (!logo) return;
    logo->setPosition(g_visibleSize.width * kLogoShare.x, g_visibleSize.height * kLogoShare.y);
    addChild(logo, kVisualZ);
    logoShown = true;
}

void LoadingScene::buildProgressBar()
{
    // Only the fill's frame decides whether the bar is built; the surrounding frame below is left
    // out when its sprite cannot be made.
    if (barShown || !showBar || !hasFrame(text_frame_loading_bar)) return;
    const Vec2 p(g_visibleSize.width * 0.5f, g_visibleSize.height * kBarHeightShare);
    if (auto* frame = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_loading_frame))) {
        frame->setPosition(p);
        addChild(frame, kVisualZ);
    }

    auto* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_loading_bar)));
    bar->setType(ProgressTimer::Type::BAR);
    // Midpoint x 0 with a change rate of (1, 0) makes the bar grow from its left edge to the right
    // at full height.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);
    bar->setName(TextTable::getText(text_progress_bar_name));
    bar->setPosition(p);
    addChild(bar, kVisualZ);
    // With the default fillTime of 2 s the bar stands at about 45 % after one second. The last
    // tenth is left for fillBarThen, so the bar does not look full while steps are open.
    bar->runAction(ProgressTo::create(fillTime, kBarClimbPercent));

    // A moving glow over the filled part of the bar.
    auto* overlay = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_loading_bar));
    // The bar is placed by its centre and the overlay by its bottom-left corner, hence the shift
    // by half the bar's size. With this anchor a narrower overlay loses only its right end.
    overlay->setAnchorPoint(Vec2::ZERO);
    overlay->setPosition(p - Vec2(bar->getContentSize().width * 0.5f, bar->getContentSize().height * 0.5f));
    addChild(overlay, kOverlayZ);
    GameUtils::applyAnimatedOverlayEffect(overlay, TextTable::getText(text_overlay_glow), 1.0f, kOverlayMotion,
                                          kOverlayTint);
    // Cuts the overlay to the filled width, so the glow does not run over the empty part: a bar
    // 400 wide at 45 % gives 180. Only the width is replaced, which keeps the rectangle's origin
    // in the sprite sheet.
    auto followBar = [overlay, bar](float) {
        Rect rect = overlay->getTextureRect();
        rect.size.width = bar->getContentSize().width * bar->getPercentage() / 100.0f;
        overlay->setTextureRect(rect);
    };
    // Without this first call the overlay could show at full width until the first scheduled tick.
    followBar(0);
    schedule(followBar, TextTable::getText(text_key_bar_overlay));

    auto* percent = Label::createWithTTF(TextTable::getText(text_default_string), TextTable::getText(asset_ttf_font),
                                         kPercentFontSize);
    percent->setPosition(p.x, p.y - kPercentLabelDrop);
    addChild(percent, kVisualZ);
    // The label reads the bar and not the steps, so the number agrees with the visible fill,
    // including the final run to 100. The cast drops the fraction: 45.9 shows as 45.
    schedule(
        [percent, bar](float) {
            percent->setString(
                StringUtils::format(TextTable::getText(text_format_percent), static_cast<int>(bar->getPercentage())));
        },
        TextTable::getText(text_key_percent));
    barShown = true;
}

Label* LoadingScene::getStatusLabel()
{
    // The label is made on the first request and found by its name after that, so repeated status
    // changes reuse one label.
    if (auto* label = dynamic_cast<Label*>(getChildByName(TextTable::getText(text_status_label_name)))) return label;
    auto* label = Label::createWithTTF(TextTable::getText(text_default_string), TextTable::getText(asset_ttf_font),
                                       kStatusFontSize);
    label->setOpacity(kStatusOpacity);
    // The bottom-right corner is pinned, so a longer status text grows to the left and keeps its
    // margin.
    label->setAnchorPoint(Vec2(1, 0));
    label->setPosition(getContentSize().width - kStatusMargin, kStatusMargin);
    label->setName(TextTable::getText(text_status_label_name));
    addChild(label, kOverlayZ);
    return label;
}

void LoadingScene::loadTexture()
{
    // The listener is added before loading starts so that an event raised during the loadTexture
    // call is heard too. Its scene graph priority ties it to this node, so it goes when the screen
    // does.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(TextTable::getText(text_event_resource_done),
                                    [this](EventCustom* event) { onResourceEvent(event); }),
        this);
    ResourceSets::loadTexture(static_cast<int>(target));
}

void LoadingScene::onResourceEvent(EventCustom* event)
{
    // The event carries its table row as user data. A null row only skips the toast; finished()
    // below runs in either case, since this may have been the last row awaited.
    const auto* row = static_cast<const ResourceEntry*>(event->getUserData());
    if (row && !ResourceSets::isInWantedState(*row, static_cast<int>(target))) {
        const char* suffix = TextTable::getText(row->isImage ? text_image_suffix : text_frame_list_suffix);
        HostBridge::postMessage(
            StringUtils::format(TextTable::getText(text_format_failed_row), row->name.c_str(), suffix),
            kFailedRowToastSeconds);
    }
    finished();
}

// The timer only sets a flag. A step that has to wait for it must read minimumTimeDone in its
// isDone.
void LoadingScene::startMinimumTimer()
{
    minimumTimeDone = false;
    scheduleOnce(
        [this](float) {
            minimumTimeDone = true;
            // The passing of time raises no resource event, so the steps are checked again here;
            // otherwise a step waiting only for the flag could stay open.
            finished();
        },
        minimumTime, TextTable::getText(text_key_minimum_time));
}
