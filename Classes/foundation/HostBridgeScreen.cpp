// The host's entry points, and what the bridge shows by itself: the blocking
// overlay and the centre toasts.
#include <algorithm>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HostBridgeJni.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/ImageView.h"
#include "foundation/HostBridge.h"
#include "foundation/TextTable.h"

using namespace engine;

// Touched on the engine thread only, so it has no lock. Slots are searched by value, and their
// order in the deque carries no meaning.
std::deque<int> HostBridge::g_centreToastSlots;

namespace {

constexpr float kOverlayZ = 10000.0f;
constexpr float kOverlayAdDelay = 0.8f;
constexpr float kOverlayFadeIn = 0.3f;
constexpr float kOverlayImageHeightShare = 0.35f;
constexpr float kOverlayMessageSize = 64.0f;
const Color4B kOverlayColour(0, 0, 0, 192);

constexpr int kToastZ = 65535;
constexpr float kToastFontSize = 36.0f;
constexpr float kToastFade = 0.3f;
const Size kToastPadding(100.0f, 50.0f);
const Rect kToastCapInsets(16.0f, 16.0f, 5.0f, 5.0f);
const Color4B kToastTextColour(225, 225, 225, 255);
const Color4B kToastOutlineColour(128, 128, 128, 128);

// Lets one report through per showStartupAd, which sets the flag back to 0. The flag also starts
// at 0, so a report that comes before the first request is let through too.
void onStartupAdFinished()
{
    if (HostBridge::g_adDoneFired == 1) return;
    HostBridge::g_adDoneFired = 1;
    HostBridge::runAdDoneCallback();
}

// The overlay's pictures come from image files (0) or sprite frames (1).
Sprite* overlaySprite(const std::string& name, int resourceKind)
{
    // Any kind other than 1 is read as an image file. The result may be null, and callers then
    // leave that picture out.
    Sprite* sprite = resourceKind == 1 ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    if (!sprite) logMessage(LogLevel::Warning, "host overlay: no picture %s", name.c_str());
    return sprite;
}

// The slot may already be gone, because takeToastSlot forgets slots whose toast it can't find;
// then nothing happens.
void releaseToastSlot(int slot)
{
    auto& slots = HostBridge::g_centreToastSlots;
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it != slots.end()) slots.erase(it);
}

// Forgets slots whose toast is gone without ending (its scene was replaced),
// then takes the lowest free one.
int takeToastSlot(Scene* scene)
{
    auto& slots = HostBridge::g_centreToastSlots;
    // A slot counts as taken only while the given scene has a child with that slot's name. This
    // relies on showCentreToast naming its frame and adding it to the scene in the same call that
    // takes the slot.
    slots.erase(std::remove_if(slots.begin(), slots.end(),
                               [scene](int s) { return !scene->getChildByName(HostBridge::centreToastName(s)); }),
                slots.end());
    // With slots 0 and 2 taken the search stops at 1, so a gap left by a short toast is filled
    // before the stack grows.
    int slot = 0;
    while (std::find(slots.begin(), slots.end(), slot) != slots.end()) ++slot;
    slots.push_back(slot);
    return slot;
}

}  // namespace

void HostBridge::installEntryPoints()
{
    HostEntryHandlers handlers;
    handlers.requestOverlay = [] {
        showBlockingOverlay(TextTable::getText(text_overlay_image), TextTable::getText(text_overlay_spinner),
                            TextTable::getText(text_overlay_message), kOverlayColour, false, 0);
    };
    handlers.startupAdFinished = onStartupAdFinished;
    handlers.hostSignal = [] { Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kHostSignalEvent); };
    // The first int is dropped here, so a receiver can't tell from its argument which placement
    // the result belongs to.
    handlers.rewardedResult = [](int32_t, int32_t result) { deliverRewardedResult(result); };
    setHostEntryHandlers(std::move(handlers));
}

void HostBridge::runAdDoneCallback()
{
    // Set here as well as in onStartupAdFinished, so after a direct call a late host report is
    // ignored. It must come before the continuation runs: if that calls showStartupAd, the flag
    // goes back to 0 and has to stay there for the new report.
    g_adDoneFired = 1;
    auto done = std::move(g_adDoneCallback);
    g_adDoneCallback = nullptr;
    if (done) done();
}

void HostBridge::showBlockingOverlay(const std::string& image, const std::string& spinner, const std::string& message,
                                     const Color4B& colour, bool fadeIn, int resourceKind)
{
    auto* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    // The advertisement is requested by an action on the layer, so without a scene it isn't
    // requested either, and the listeners are left in place.
    if (!scene) return;
    const Size visible = director->getVisibleSize();
    // Nothing underneath may react any more: touches, keys and custom events.
    director->getEventDispatcher()->removeAllEventListeners();

    auto* layer = LayerColor::create(colour, visible.width, visible.height);
    layer->setGlobalZOrder(kOverlayZ);
    scene->addChild(layer);
    std::vector<FiniteTimeAction*> steps;
    if (fadeIn) {
        layer->setOpacity(0);
        steps.push_back(FadeIn::create(kOverlayFadeIn));
    }
    // The request comes 0.8 s after the overlay appears, or 1.1 s with the fade-in.
    steps.push_back(DelayTime::create(kOverlayAdDelay));
    steps.push_back(CallFunc::create([] { showStartupAd(); }));
    layer->runAction(Sequence::create(steps));

    // Stays 0 when there is no spinner, which leaves the message at the exact centre.
    float spinnerHeight = 0.0f;
    if (!spinner.empty()) {
        if (auto* s = overlaySprite(spinner, resourceKind)) {
            s->setPosition(visible.width * 0.5f, visible.height * 0.5f);
            s->setGlobalZOrder(kOverlayZ);
            scene->addChild(s);
            s->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
            spinnerHeight = s->getContentSize().height;
        }
    }
    if (!image.empty()) {
        if (auto* s = overlaySprite(image, resourceKind)) {
            const float h = s->getContentSize().height;
            // The picture may take 35% of the visible height and is only ever shrunk. At a height
            // of 640 the limit is 224: a picture 448 high is scaled by 0.5, while one 100 high
            // would give 2.24 and is held at 1. A height of 0 skips the division.
            const float fit = h > 0 ? kOverlayImageHeightShare * visible.height / h : 1.0f;
            s->setScale(fit < 1.0f ? fit : 1.0f);
            s->setPosition(visible.width * 0.5f, visible.height * 0.75f);
            s->setGlobalZOrder(kOverlayZ);
            scene->addChild(s);
        }
    }
    if (!message.empty()) {
        auto* label = Label::createWithSystemFont(message, TextTable::getText(text_default_string), kOverlayMessageSize);
        // Moved down by the spinner's full height: at a visible height of 640 a spinner 100 high
        // puts the message's centre at 220.
        label->setPosition(visible.width * 0.5f, visible.height * 0.5f - spinnerHeight);
        label->setGlobalZOrder(kOverlayZ);
        scene->addChild(label);
    }
}

void HostBridge::postMessage(const std::string& text, float seconds)
{
    // The lambda holds its own copy of the text, since the caller's string may be gone when the
    // engine thread runs it.
    Director::getInstance()->getScheduler()->runOnEngineThread(
        [text, seconds] { showCentreToast(text, seconds); });
}

std::string HostBridge::centreToastName(int slot)
{
    return StringUtils::format(TextTable::getText(text_centre_toast_name_format), slot);
}

void HostBridge::showCentreToast(const std::string& text, float seconds)
{
    auto* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene || !scene->isRunning()) return;
    const Size visible = director->getVisibleSize();
    if (!(seconds > 0.0f)) seconds = 0.0f;  // negative or NaN: no stay, still shown and gone
    // Taken only after the scene checks, so an early return leaves no slot occupied.
    const int slot = takeToastSlot(scene);

    auto* label = Label::createWithSystemFont(text, TextTable::getText(text_default_string), kToastFontSize);
    label->setTextColor(kToastTextColour);
    label->enableOutline(kToastOutlineColour, 1);
    // The padding is the total for both sides: a label of 200 by 40 gives a box of 300 by 90, with
    // the label centred at (150, 45).
    const Size box(label->getContentSize().width + kToastPadding.width,
                   label->getContentSize().height + kToastPadding.height);
    label->setPosition(box.width * 0.5f, box.height * 0.5f);

    auto* frame = ui::ImageView::create(TextTable::getText(asset_toast_frame));
    // takeToastSlot finds a live toast by this name. Without it the next toast would treat the
    // slot as free and land on top of this one.
    frame->setName(centreToastName(slot));
    frame->setScale9Enabled(true);
    frame->setCapInsets(kToastCapInsets);
    frame->setContentSize(box);
    // The actions below fade only the frame; cascading makes the label inside fade with it.
    frame->setCascadeOpacityEnabled(true);
    frame->addChild(label);
    scene->addChild(frame, kToastZ);
    // With a box 90 high and a visible height of 640, slot 0 is centred at 320, slot 1 at 410 and
    // slot 2 at 500.
    frame->setPosition(visible.width * 0.5f, slot * box.height + visible.height * 0.5f);
    // Starts invisible for the fade-in. A toast with a stay of 2 s is on screen for 2.6 s in all,
    // fades included.
    frame->setOpacity(0);
    // Each toast frees its own slot: toasts of different lengths end out of order.
    frame->runAction(Sequence::create(FadeIn::create(kToastFade), DelayTime::create(seconds),
                                      FadeOut::create(kToastFade), CallFunc::create([slot] { releaseToastSlot(slot); }),
                                      RemoveSelf::create(true)));
}
