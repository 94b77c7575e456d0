/*
 * Runs a popup's life as timed actions on separate nodes: the layer carries a delayed hide, while
 * the box carries its animation and the steps that follow it, such as releasing a waiting popup
 * and leaving the screen. open() and close() meet through the closed flag, which each flips before
 * it calls out. Each also stops the actions the other left running, so a popup can be reopened
 * while it is still going away. init() must come before setBox(), because the box is centred and
 * fitted against the layer's size.
 */
#include "ui/PopupLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "ui/BaseScene.h"

using namespace engine;

std::deque<PopupLayer*> g_popupQueue;
int g_topPopupZ = PopupLayer::kPopupBaseZ;

namespace {

constexpr int kDimZ = -2;
constexpr int kBoxZ = 100;
constexpr int kSpinnerZ = 100;
constexpr float kFitMargin = 20.0f;
constexpr float kDimFade = 0.2f;
constexpr float kLayerHideDelay = 0.3f;
constexpr float kSlideOvershoot = 40.0f;
constexpr float kDefaultRemovalDelay = 2.0f;
constexpr float kDefaultDimFraction = 0.75f;

// Keeps a popup alive while its own callbacks run: one may remove it.
class KeepAlive {
public:
    // The reference is taken here and given back when the scope ends; a copy would release one it
    // never took, so copying is deleted.
    explicit KeepAlive(Ref* ref) : _ref(ref) { _ref->retain(); }
    ~KeepAlive() { _ref->release(); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    Ref* _ref;
};

// Null both for a popup without a parent and for one whose parent is not a BaseScene; callers
// treat the two alike.
BaseScene* screenOf(const Node* popup) { return dynamic_cast<BaseScene*>(popup->getParent()); }

int openPopupsOf(const Node* popup)
{
    BaseScene* screen = screenOf(popup);
    return screen ? screen->getOpenPopupCount() : 0;
}

// dimFraction x 255 as a byte; out-of-range and NaN fractions clamp.
uint8_t dimOpacity(float fraction)
{
    // The default 0.75 gives 191.25, stored as 191. The negated test below also catches NaN, for
    // which every comparison is false, and the cast is reached only by values a byte can hold.
    const float value = fraction * 255.0f;
    if (!(value > 0.0f)) return 0;
    return value >= 255.0f ? 255 : static_cast<uint8_t>(value);
}

}  // namespace

PopupLayer::~PopupLayer()
{
    // The queue holds plain pointers, so an entry left behind would be opened after its popup is
    // gone.
    g_popupQueue.erase(std::remove(g_popupQueue.begin(), g_popupQueue.end(), this), g_popupQueue.end());
}

bool PopupLayer::init()
{
    if (!Layer::init()) return false;
    onOpen = onClose = onOpened = onClosed = nullptr;
    // open() does its work only on a popup marked closed, and the member's own default is false,
    // so this must be set before the first opening.
    closed = true;
    auxFlag = true;
    variant = 0;
    box = nullptr;
    dimLayer = nullptr;
    touchBlocker = nullptr;
    tapOutsideCloses = true;
    backClosable = true;
    animated = true;
    removeAfterClose = true;
    removalDelay = kDefaultRemovalDelay;
    groupId = 0;
    animStyle = PopupAnimStyle::Pop;
    baseScale = 1.0f;
    dimFraction = kDefaultDimFraction;

    setContentSize(g_visibleSize);
    setAnchorPoint(Vec2::ZERO);
    setPosition(Vec2::ZERO);
    setLocalZOrder(kPopupBaseZ);
    setVisible(false);
    getDimLayer();
    return true;
}

void PopupLayer::onEnter()
{
    Layer::onEnter();
    // A fade on the box reaches its content only through nodes that cascade opacity; the flag is
    // set again on each entry, which covers content added since the last one.
    if (box) GameUtils::forEachNode(box, [](Node* node) { node->setCascadeOpacityEnabled(true); });
    // Covers the screen even when the popup layer itself has been moved.
    if (dimLayer) dimLayer->setPosition(convertToNodeSpace(Vec2::ZERO));
}

LayerColor* PopupLayer::getDimLayer()
{
    if (dimLayer) return dimLayer;
    dimLayer = LayerColor::create(Color4B(0, 0, 0, 255));
    dimLayer->setLocalZOrder(kDimZ);
    // The blocker takes its priority from the dim's place in the scene graph. The dim lies behind
    // the box, so the box's controls are offered a touch first.
    attachTouchBlocker(dimLayer);
    dimLayer->setOpacity(0);
    dimLayer->setVisible(false);
    addChild(dimLayer);
    return dimLayer;
}

void PopupLayer::removeDimLayer()
{
    if (!dimLayer) return;
    // Goes first, so that touchBlocker is cleared while the dim that carries the listener is still
    // there.
    detachTouchBlocker();
    dimLayer->removeFromParent();
    dimLayer = nullptr;
}

void PopupLayer::attachTouchBlocker(Node* node)
{
    if (touchBlocker) detachTouchBlocker();
    touchBlocker = EventListenerTouchOneByOne::create();
    touchBlocker->setSwallowTouches(true);
    // Claiming the touch is what brings its end to this listener and lets it be swallowed.
    touchBlocker->onTouchBegan = [](Touch*, Event*) { return true; };
    auto ended = [this](Touch* touch, Event*) {
        if (tapOutsideCloses && !isTouchInBox(touch)) close();
    };
    touchBlocker->onTouchEnded = ended;
    touchBlocker->onTouchCancelled = ended;
    // Stays off until showDim(), so a popup that is not open takes no touches.
    touchBlocker->setEnabled(false);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchBlocker, node);
}

void PopupLayer::detachTouchBlocker()
{
    if (!touchBlocker) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(touchBlocker);
    touchBlocker = nullptr;
}

bool PopupLayer::isTouchInBox(Touch* touch)
{
    // Without a visible box every touch counts as outside, so with tapOutsideCloses set a tap
    // anywhere closes the popup.
    if (!box || !box->isVisible()) return false;
    // The test runs in the box's own space, where its scale drops out: a 400 x 300 box at scale
    // 0.5 is still tested against 0..400 and 0..300.
    const Vec2 p = box->convertToNodeSpace(touch->getLocation());
    const Size size = box->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(p);
}

void PopupLayer::setBox(Node* node)
{
    if (!node) {
        if (box) box->removeFromParent();
        box = nullptr;
        return;
    }
    KeepAlive keep(node);  // the same node may come back as the new box
    if (box) box->removeFromParent();
    box = node;
    const Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(centre);
    node->setVisible(false);
    // The size before fitting; fitBox() changes the scale and leaves the content size alone.
    boxSize = node->getContentSize();
    boxRestPosition = centre;
    addChild(node, kBoxZ);
    fitBox();
}

void PopupLayer::fitBox()
{
    if (!box) return;
    // A 640 high layer with a 780 high box gives 640 / 800 = 0.8; a 400 high box gives about 1.52,
    // which is cut to 1. The animations multiply their own scales by this result.
    const float s = getContentSize().height / (box->getContentSize().height + kFitMargin);
    baseScale = s < 1.0f ? s : 1.0f;  // a NaN fit also keeps 1
    box->setScale(baseScale);
}

void PopupLayer::open()
{
    // A popup that is queued returns before closed is cleared, so openNextQueued() can still open
    // it later.
    if (tryQueue()) return;
    if (!closed) return;
    closed = false;
    if (!getParent()) return;
    KeepAlive alive(this);
    // Cancels the delayed hide of a recent close(), which would otherwise make the reopened layer
    // vanish within 0.3 s.
    stopAllActions();
    setVisible(true);
    raiseToTop();
    if (onOpen) onOpen();
    playOpenAnimation();
    showDim();
}

void PopupLayer::close()
{
    if (closed) return;
    // Set before any callback, so an onClose that calls close() again returns at once.
    closed = true;
    KeepAlive alive(this);
    hideDim();
    if (onClose) onClose();
    playCloseAnimation();
    // Reaches only the layer's own actions; the close animation started above runs on the box and
    // goes on. The 0.3 s delay outlasts the 0.2 s dim fade and the longest box animation, also 0.2
    // s.
    stopAllActions();
    runAction(Sequence::create(DelayTime::create(kLayerHideDelay), Hide::create()));
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_popup_closed));
}

bool PopupLayer::tryQueue()
{
    if (!queueWhenBusy || !screenOf(this) || openPopupsOf(this) < 1) return false;
    g_popupQueue.push_back(this);
    return true;
}

void PopupLayer::raiseToTop()
{
    // A count of 0 restarts the order at 8888; otherwise each raise goes one above the last, 8889
    // after 8888, whichever screen that one was on.
    const int z = openPopupsOf(this) > 0 ? g_topPopupZ + 1 : kPopupBaseZ;
    g_topPopupZ = z;
    setLocalZOrder(z);
}

void PopupLayer::openNextQueued()
{
    // Releases at most one popup per call; those behind it wait for a later close to reach this
    // step.
    if (g_popupQueue.empty() || !screenOf(this) || openPopupsOf(this) != 0) return;
    // Taken off before it opens: opening may queue it again at the back.
    PopupLayer* next = g_popupQueue.front();
    g_popupQueue.pop_front();
    next->open();
}

void PopupLayer::playOpenAnimation()
{
    if (!box) return;
    // Also drops the rest of an earlier close sequence, including its delayed removal, so a popup
    // reopened within removalDelay stays on its screen.
    box->stopAllActions();
    box->setVisible(true);
    // The callback is copied now: assigning onOpened during the animation takes effect at the next
    // opening.
    Callback opened = onOpened;
    auto* done = CallFunc::create([opened] {
        if (opened) opened();
    });
    // The scale runs 0.8, 1.06, 0.95, 1 times baseScale over 0.48 s; with baseScale 0.8 that is
    // 0.64, 0.848, 0.76, 0.8.
    if (animated && animStyle == PopupAnimStyle::Pop) {
        box->setOpacity(0);
        box->setScale(baseScale * 0.8f);
        box->setPosition(boxRestPosition);
        box->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.2f, baseScale * 1.06f), FadeIn::create(0.2f)),
                                        ScaleTo::create(0.12f, baseScale * 0.95f), ScaleTo::create(0.16f, baseScale),
                                        done));
    } else if (animated && animStyle == PopupAnimStyle::Slide) {
        // A Pop close fades the box to 0, so a style without a fade-in has to restore the opacity
        // itself.
        box->setOpacity(255);
        box->setScale(baseScale);
        // With the centre anchor, a 600 high box starts at y -300, its top edge on the layer's
        // bottom at scale 1. It then rises 40 points past its rest position and drops back.
        box->setPosition(boxRestPosition.x, -(box->getContentSize().height * 0.5f));
        box->runAction(Sequence::create(MoveTo::create(0.2f, boxRestPosition + Vec2(0, kSlideOvershoot)),
                                        MoveTo::create(0.05f, boxRestPosition), Place::create(boxRestPosition), done));
    } else {
        box->setOpacity(255);
        box->setScale(baseScale);
        box->setPosition(boxRestPosition);
        box->runAction(Sequence::create(done));
    }
}

void PopupLayer::playCloseAnimation()
{
    if (!box) return;
    box->stopAllActions();
    std::vector<FiniteTimeAction*> steps;
    if (animated && animStyle == PopupAnimStyle::Pop)
        steps.push_back(Spawn::create(ScaleTo::create(0.15f, baseScale * 0.9f), FadeOut::create(0.15f)));
    else if (animated && animStyle == PopupAnimStyle::Slide)
        steps.push_back(MoveTo::create(0.2f, Vec2(boxRestPosition.x, -(box->getContentSize().height * 0.5f))));
    steps.push_back(Hide::create());
    // Must precede onClosed: once the popup is off its screen, screenOf() is null and no waiting
    // popup would be released.
    steps.push_back(CallFunc::create([this] { openNextQueued(); }));
    // onClosed may take the popup off its screen, which stops this sequence:
    // nothing after it runs then.
    Callback closedCopy = onClosed;
    steps.push_back(CallFunc::create([closedCopy] {
        if (closedCopy) closedCopy();
    }));
    if (removeAfterClose) {
        steps.push_back(DelayTime::create(removalDelay));
        steps.push_back(CallFunc::create([this] { removeFromScreen(); }));
    }
    // The sequence belongs to the box, so stopping the box's actions cancels every step not yet
    // run, the removal included.
    box->runAction(Sequence::create(steps));
}

void PopupLayer::removeFromScreen()
{
    // A screen keeps its own register of popups, so removal goes through it; under another parent
    // the node is simply detached.
    if (BaseScene* screen = screenOf(this))
        screen->removePopup(this);
    else if (getParent())
        removeFromParent();
}

void PopupLayer::showDim()
{
    if (dimLayer) {
        dimLayer->setVisible(true);
        // Ends a fade-out still under way, whose last step would hide the dim again.
        dimLayer->stopAllActions();
        const uint8_t target = dimOpacity(dimFraction);
        if (dimFraction == 0.0f)
            dimLayer->setOpacity(0);
        else
            dimLayer->runAction(FadeTo::create(kDimFade, target));
    }
    // Does not depend on the dim's opacity: with dimFraction 0 the popup still blocks touches.
    if (touchBlocker) touchBlocker->setEnabled(true);
}

void PopupLayer::hideDim()
{
    if (dimLayer) {
        dimLayer->stopAllActions();
        if (dimLayer->getOpacity() != 0)
            dimLayer->runAction(Sequence::create(FadeOut::create(kDimFade), Hide::create()));
        else
            dimLayer->setVisible(false);
    }
    // Takes effect at once, so touches outside the box pass through while the close animation is
    // still playing.
    if (touchBlocker) touchBlocker->setEnabled(false);
}

Node* PopupLayer::getLoading()
{
    if (!box) return nullptr;
    // The name is the only record of the spinner, so renaming it makes the next call add a second
    // one.
    if (Node* existing = box->getChildByName(TextTable::getText(text_spinner_name))) return existing;
    Sprite* spinner = createSpinner();
    if (!spinner) return nullptr;
    spinner->setName(TextTable::getText(text_spinner_name));
    spinner->setColor(Color3B::BLACK);
    spinner->setPosition(box->getContentSize().width * 0.5f, box->getContentSize().height * 0.5f);
    box->addChild(spinner, kSpinnerZ);
    return spinner;
}

Sprite* PopupLayer::createSpinner()
{
    Sprite* spinner = Sprite::create(TextTable::getText(asset_popup_spinner));
    if (!spinner) {
        logMessage(LogLevel::Warning, "popup: no spinner picture");
        return nullptr;
    }
    spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    return spinner;
}
