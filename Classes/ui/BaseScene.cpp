/*
 * Runs the shared life of a screen: init sizes it, adds the background and registers the
 * listeners, and the key and event callbacks then act by the current kind. A back key goes first
 * to closePopups and reaches exit only when nothing was closed; exit then asks the host, pops the
 * scene or opens the confirmation. Popups made through the installed factories are named and put
 * in the popups list, so the next request finds the same one by name. That list holds plain
 * pointers, so a popup has to leave it through removePopup before it is destroyed.
 */
#include "ui/BaseScene.h"

#include <rapidjson/document.h>
#include <algorithm>
#include <memory>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScriptHooks.h"
#include "engine/Sprite.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/JsonReader.h"
#include "foundation/SceneHooks.h"
#include "foundation/TextTable.h"
#include "ui/EffectButton.h"
#include "ui/PopupLayer.h"

using namespace engine;

Size g_visibleSize(1280.0f, 720.0f);

namespace {

constexpr int kExitModeMainMenu = 1;
constexpr int kExitModeGame = 0;
constexpr int kExitModeKind5 = 2;
constexpr int kKindFive = 5;

// A function-local static is built on first use, so factories can be installed at any point of
// start-up, even from another static initialiser.
ScreenPopupFactories& factories()
{
    static ScreenPopupFactories installed;
    return installed;
}

bool isOpen(const PopupLayer* popup) { return !popup->closed; }

// The screen a scene holds: its first child that is one.
BaseScene* screenOf(Scene* scene)
{
    if (!scene) return nullptr;
    // Looks at direct children only; a screen nested deeper in the scene is not found.
    for (Node* child : scene->getChildren())
        if (auto* screen = dynamic_cast<BaseScene*>(child)) return screen;
    return nullptr;
}

}  // namespace

Scene* BaseScene::createScene()
{
    auto* scene = Scene::create();
    if (auto* screen = createAutoreleased<BaseScene>()) scene->addChild(screen);
    return scene;
}

void BaseScene::switchScreen(ScreenId target)
{
    Scene* loading = SceneHooks::createLoadingScene(static_cast<int>(target));
    if (!loading) {
        logMessage(LogLevel::Error, "screens: no loading screen for target %d; the screen stays",
                   static_cast<int>(target));
        return;
    }
    Director::getInstance()->replaceScene(loading);
}

EffectButton* BaseScene::getOrCreateButton(Node* parent, const std::string& name, std::function<void()> onClick,
                                           const Vec2& home, const SlideEdges& edges, float slideDuration,
                                           const std::string& normal, const std::string& pressed, bool ghost,
                                           bool immediate, bool show, ui::TextureResType type)
{
    // A child that has the name but is no EffectButton gives null, and no second child of that
    // name is made.
    if (Node* existing = parent->getChildByName(name)) return dynamic_cast<EffectButton*>(existing);
    auto* button = EffectButton::create(std::move(onClick), home, edges, slideDuration, normal, pressed,
                                        TextTable::getText(text_default_string), type);
    if (!button) return nullptr;
    button->ghostEnabled = ghost;
    button->clickImmediately = immediate;
    button->setDecorations(ButtonDecoration::Shine | ButtonDecoration::Glow);
    button->setName(name);
    parent->addChild(button);
    if (show) button->show();
    return button;
}

void BaseScene::setPopupFactories(ScreenPopupFactories installed) { factories() = std::move(installed); }

const ScreenPopupFactories& BaseScene::getPopupFactories() { return factories(); }

void BaseScene::installScreenDescriber()
{
    // The kind is read each time the describer runs, so a screen that changes its kind is named by
    // the new one.
    ScriptHooks::setScreenDescriber([](Scene* running) {
        if (BaseScene* screen = screenOf(running)) return describeKind(screen->kind);
        return ScriptHooks::sceneName(running);
    });
}

std::string BaseScene::describeKind(ScreenKind kind)
{
    switch (kind) {
    case ScreenKind::Loading: return "loading";
    case ScreenKind::Plain: return "plain";
    case ScreenKind::LevelMap: return "map";
    case ScreenKind::MainMenu: return "menu";
    case ScreenKind::Game: return "game";
    }
    // Reached by values that have no enumerator, as the switch has no default case.
    return "kind-" + std::to_string(static_cast<int>(kind));
}

BaseScene* BaseScene::runningScreen() { return screenOf(Director::getInstance()->getRunningScene()); }

bool BaseScene::init()
{
    if (!Node::init()) return false;
    fitToVisibleSize();
    setBackground();
    // Overwrites any kind set earlier, so a derived screen has to set its own after this init
    // returns.
    kind = ScreenKind::Plain;
    listenBackKey();
    listenScreenEvents();
    return true;
}

void BaseScene::onExit()
{
    // Saves while the node is still in its running state, before the base class takes it out of
    // the scene.
    GameUtils::saveAllRecords();
    Node::onExit();
}

void BaseScene::fitToVisibleSize()
{
    g_visibleSize = Director::getInstance()->getVisibleSize();
    setPositionY(0);
    setContentSize(g_visibleSize);
}

void BaseScene::setBackground()
{
    setBackground(TextTable::getText(asset_default_background), ui::TextureResType::LOCAL);
}

void BaseScene::setBackground(const std::string& image, ui::TextureResType type)
{
    Sprite* sprite =
        type == ui::TextureResType::PLIST ? Sprite::createWithSpriteFrameName(image) : Sprite::create(image);
    if (!sprite) {
        logMessage(LogLevel::Warning, "screen: no background %s", image.c_str());
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size own = sprite->getContentSize();
    // The larger ratio covers both directions, and the check avoids dividing by an empty size. On
    // a 1280 x 720 view a 640 x 480 image gives 1282 / 640 = 2.003 and 722 / 480 = 1.504; scale
    // 2.003 makes it 1282 x 961, so the height overflows rather than leaving a gap.
    if (own.width > 0 && own.height > 0)
        sprite->setScale(std::max((visible.width + 2) / own.width, (visible.height + 2) / own.height));
    // The centre is given in world coordinates and converted, so the picture stays centred on the
    // view even if the screen node itself is moved.
    sprite->setPosition(convertToNodeSpace(Vec2(visible.width * 0.5f, visible.height * 0.5f)));
    addChild(sprite, kBackgroundZ);
}

PopupLayer* BaseScene::getExitPopup()
{
    // A popup still listed is returned as it was made: its mode is not chosen again when the
    // screen's kind has changed since.
    if (PopupLayer* found = findPopup(TextTable::getText(text_exit_popup_name))) return found;
    if (!factories().exitPopup) {
        logMessage(LogLevel::Warning, "screen: no exit confirmation installed");
        return nullptr;
    }
    int mode = kExitPopupDefaultMode;
    if (kind == ScreenKind::MainMenu)
        mode = kExitModeMainMenu;
    else if (kind == ScreenKind::Game)
        mode = kExitModeGame;
    else if (static_cast<int>(kind) == kKindFive)
        mode = kExitModeKind5;
    // The popup owns its confirm callback, so it is alive whenever the callback runs.
    auto made = std::make_shared<PopupLayer*>(nullptr);
    PopupLayer* popup = factories().exitPopup(mode, [this, made] {
        // The kind is tested when the player confirms, not when the popup is made. Only the main
        // menu closes the popup itself here; elsewhere goBack pops the whole scene.
        if (kind == ScreenKind::MainMenu) {
            if (*made) (*made)->close();
            HostBridge::callConfiguredHostMethod();
        } else {
            goBack();
        }
    });
    if (!popup) return nullptr;
    *made = popup;
    // The name is what findPopup matches on the next call; without it every request would make
    // another popup.
    popup->setName(TextTable::getText(text_exit_popup_name));
    addPopup(popup);
    return popup;
}

void BaseScene::exit()
{
    // Switches on the plain number because kind 5 has no enumerator. Loading ends in the default
    // case, so the back key does nothing there.
    switch (static_cast<int>(kind)) {
    case static_cast<int>(ScreenKind::Plain):
    case static_cast<int>(ScreenKind::MainMenu): HostBridge::requestExit(); break;
    case static_cast<int>(ScreenKind::LevelMap): goBack(); break;
    case static_cast<int>(ScreenKind::Game):
    case kKindFive: openExitPopup(); break;
    default: break;
    }
}

void BaseScene::onBackKey()
{
    // An open popup that is not backClosable counts as nothing closed, so the screen's own exit
    // action still runs beneath it.
    if (closePopups(false, false) == 0) exit();
}

void BaseScene::openExitPopup()
{
    if (PopupLayer* popup = getExitPopup()) popup->open();
}

void BaseScene::goBack() { Director::getInstance()->popScene(); }

PopupLayer* BaseScene::getOptionsPopup()
{
    if (PopupLayer* found = findPopup(TextTable::getText(text_options_popup_name))) return found;
    if (!factories().optionsPopup) {
        logMessage(LogLevel::Warning, "screen: no options popup installed");
        return nullptr;
    }
    PopupLayer* popup = factories().optionsPopup();
    if (!popup) return nullptr;
    popup->setName(TextTable::getText(text_options_popup_name));
    addPopup(popup);
    return popup;
}

void BaseScene::addPopup(PopupLayer* popup)
{
    if (!popup) return;
    popups.push_back(popup);
    // The z order is passed on explicitly, so the one the popup was given before registration is
    // kept.
    addChild(popup, popup->getLocalZOrder());
}

PopupLayer* BaseScene::findPopup(const std::string& name) const
{
    for (PopupLayer* popup : popups)
        if (popup->getName() == name) return popup;
    return nullptr;
}

void BaseScene::removePopup(PopupLayer* popup)
{
    // Leaves the list before the child is removed, since removal may destroy the popup and the
    // list would keep a dangling pointer. The event goes out last, so its listeners see the
    // shortened list; it is sent even when the popup was null or not listed.
    popups.erase(std::remove(popups.begin(), popups.end(), popup), popups.end());
    if (popup && popup->getParent() == this) removeChild(popup, true);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_popup_removed));
}

int BaseScene::closePopups(bool all, bool force)
{
    if (popups.empty()) return 0;
    // Sorts the registry itself, not a copy, so later searches through the list also meet the
    // highest popup first. Popups of equal z order may change places. Closing all by force needs
    // no order and skips the sort.
    if (!(all && force))
        std::sort(popups.begin(), popups.end(),
                  [](const PopupLayer* a, const PopupLayer* b) { return a->getLocalZOrder() > b->getLocalZOrder(); });
    // A close may change the list (an on-close callback registering or
    // removing popups): walk a copy, and close each popup still listed.
    const std::vector<PopupLayer*> walk = popups;
    int count = 0;
    for (PopupLayer* popup : walk) {
        // Compares pointers only, before anything reads the popup, so one that an earlier close
        // removed, and perhaps destroyed, is never touched.
        if (std::find(popups.begin(), popups.end(), popup) == popups.end()) continue;
        // With open popups at z 30, 20 and 10, where the one at 30 is not backClosable, (false,
        // false) closes the one at 20 and returns 1; (false, true) closes the one at 30.
        if (!isOpen(popup) || (!force && !popup->backClosable)) continue;
        popup->close();
        ++count;
        if (!all) break;
    }
    return count;
}

int BaseScene::getOpenPopupCount() const
{
    return static_cast<int>(std::count_if(popups.begin(), popups.end(), isOpen));
}

PopupLayer* BaseScene::findGroupedPopup() const
{
    // Gives the first match in list order, whether open or closed. Group 0 and groups above 4 do
    // not count.
    for (PopupLayer* popup : popups)
        if (popup->groupId >= 1 && popup->groupId <= 4) return popup;
    return nullptr;
}

void BaseScene::showRemoteNotice(std::function<void()> done)
{
    showRatingPrompt(HostBridge::getRatingDialogJson(1), std::move(done));
}

void BaseScene::showRatingPrompt(const std::string& json, std::function<void()> done)
{
    // Holds done by reference, so it may run only inside this function and before done is moved
    // into the dialog factory below. Each early return calls it, so a caller waiting on done goes
    // on when no prompt appears.
    auto finish = [&done] {
        if (done) done();
    };
    rapidjson::Document doc;
    if (!JsonReader::parse(doc, json)) return finish();
    if (!JsonReader::getBool(doc, TextTable::getText(text_rating_enabled_member), false)) return finish();
    if (!factories().ratingDialog) {
        logMessage(LogLevel::Warning, "screen: no rating dialog installed");
        return finish();
    }
    const std::string title = JsonReader::getString(doc, TextTable::getText(text_title_member),
                                                    TextTable::getText(text_rating_default_title));
    const std::string message = JsonReader::getString(doc, TextTable::getText(text_message_member),
                                                      TextTable::getText(text_rating_default_message));
    // The factory registers and opens the dialog itself, so addPopup is not called here; that
    // would list it twice. The name is added afterwards so that findPopup can find it.
    PopupLayer* popup = factories().ratingDialog(
        this, title, message, [](int stars) { HostBridge::acceptRating(stars); }, std::move(done), false, true);
    if (popup) popup->setName(TextTable::getText(text_rating_popup_name));
}

void BaseScene::listenBackKey()
{
    keyListener = EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](KeyCode key, Event*) {
        if (key == KeyCode::BACK || key == KeyCode::RETURN) onBackKey();
    };
    // Bound to this node in the scene graph, as are the listeners in listenScreenEvents, so their
    // callbacks can use the screen they belong to.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);
}

void BaseScene::listenScreenEvents()
{
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(TextTable::getText(text_event_background),
                                    [](EventCustom*) { GameUtils::saveAllRecords(); }),
        this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(TextTable::getText(text_event_exit_request),
                                    [this](EventCustom*) {
                                        // On the main menu the same host method is reached later,
                                        // through the confirm callback made in getExitPopup.
                                        if (kind == ScreenKind::MainMenu)
                                            openExitPopup();
                                        else
                                            HostBridge::callConfiguredHostMethod();
                                    }),
        this);
}
