/*
 * Turns a touch on a vertical bar into shot power and shows that power on the bar, on a cue
 * picture and on gauges hosted by other nodes. A touch sends its power to the shot controller,
 * which calls setForce() here, so the display follows the stored value and not the finger. Release
 * and setEnabled() both end in onTouchReleased(), where the touching flag lets one touch strike
 * only once. buildUi() has to run before the listeners are made, since a missing bar makes init()
 * fail.
 */
#include "table/PowerMeter.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Touch.h"
#include "engine/ui/ProgressTimer.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "table/CueStick.h"
#include "table/ShotController.h"

using namespace engine;

namespace {

constexpr int kMirrorGaugeZ = 10;
// The cue's tip stands this far below the filled part; its butt stops this
// far above the bar's bottom edge.
constexpr float kMarkerGap = 20;
constexpr float kMarkerEndGap = 5;

const char* text(TextId n) { return TextTable::getText(n); }

// Gives null after logging when the frame is missing, so callers have to test the result.
Sprite* frameSprite(TextId textNumber)
{
    Sprite* s = Sprite::createWithSpriteFrameName(text(textNumber));
    if (!s) log("power meter: frame '%s' is missing", text(textNumber));
    return s;
}

float clampPercent(float p)
{
    // Written this way round because NaN fails every comparison: it lands here as 0, where p <= 0
    // would let it through.
    if (!(p > 0)) return 0;
    return p >= 100 ? 100 : p;
}
}  // namespace

PowerMeter* PowerMeter::create() { return createAutoreleased<PowerMeter>(); }

PowerMeter::PowerMeter() = default;

PowerMeter::~PowerMeter()
{
    // Only forgets the gauges; they are children of their hosts, which free them.
    mirrorGauges.clear();
    if (markerFrame) markerFrame->release();
}

bool PowerMeter::init()
{
    if (!SlidingNode::init()) return false;
    cueMarker = nullptr;
    bar = nullptr;
    touchListener = nullptr;
    touching = false;
    setEdges({SlideEdge::Nearest, SlideEdge::Nearest});
    buildUi();
    if (!bar) return false;
    initTouchListener();
    initEventListeners();
    return true;
}

void PowerMeter::buildUi()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(kWidth, kHeight));
    const Vec2 centre(kWidth / 2, kHeight / 2);
    Sprite* background = frameSprite(text_frame_power_meter);
    Sprite* barSprite = frameSprite(text_frame_power_meter_bar);
    if (!background || !barSprite) return;
    background->setPosition(centre);
    bar = ProgressTimer::create(barSprite);
    if (!bar) return;
    bar->setType(ProgressTimer::Type::BAR);
    bar->setPosition(centre);
    // The midpoint at the top edge and a change rate along y alone make the bar grow downwards
    // from its top.
    bar->setMidpoint(Vec2(0.5f, 1));
    bar->setBarChangeRate(Vec2(0, 1));

    // The selected cue's picture; a stick made only to read it, then let go.
    cueMarker = Sprite::create();
    if (!cueMarker) return;
    // The picture lies with its tip at the left. Anchored there and turned 90 degrees clockwise,
    // it hangs down from the tip, so the marker's position is the tip's position.
    cueMarker->setAnchorPoint(Vec2(0, 0.5f));
    cueMarker->setRotation(90);
    if (CueStick* stick = CueStick::create(GameUtils::g_selectedCueIndex)) setMarkerFrame(stick->getSpriteFrame());

    addChild(background);
    addChild(bar);
    addChild(cueMarker);
}

void PowerMeter::setMarkerFrame(SpriteFrame* frame)
{
    if (!frame || !cueMarker) return;
    // Retained before the old one is released, so that passing the current frame again can't free
    // it. The reference also keeps the picture alive after the stick it came from is gone.
    frame->retain();
    if (markerFrame) markerFrame->release();
    markerFrame = frame;
    cueMarker->setSpriteFrame(frame);
}

void PowerMeter::initTouchListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        if (!Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p)) return false;
        for (auto& [host, gauge] : mirrorGauges) {
            // A fade-out from the last release may still be running, and its closing Hide would
            // make the gauge vanish during this touch.
            gauge->stopAllActions();
            gauge->setVisible(true);
            gauge->runAction(FadeIn::create(kGaugeFade));
        }
        ShotController::getInstance()->setForce(powerFromTouch(touch->getLocation()));
        touching = true;
        return true;
    };
    // There is no bounds test here, so a drag off the gauge goes on setting the power, which
    // powerFromTouch() clamps.
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // A touch that setEnabled already released sets nothing more.
        if (touching) ShotController::getInstance()->setForce(powerFromTouch(touch->getLocation()));
    };
    listener->onTouchEnded = [this](Touch*, Event*) { onTouchReleased(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchReleased(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;
}

void PowerMeter::onTouchReleased()
{
    if (!touching) return;
    // Cleared first: the shot disables the meter, which must not release twice.
    touching = false;
    ShotController::getInstance()->shoot();
    // The gauges fade out even when the strike did nothing because the power was 0.
    for (auto& [host, gauge] : mirrorGauges) {
        gauge->stopAllActions();
        gauge->runAction(Sequence::create(FadeOut::create(kGaugeFade), Hide::create()));
    }
}

void PowerMeter::initEventListeners()
{
    auto* listener = EventListenerCustom::create(text(text_cue_changed_event), [this](EventCustom* event) {
        setMarkerFrame(static_cast<SpriteFrame*>(event->getUserData()));
        // A new frame shows the whole picture again, so it has to be cut to the current power at
        // once.
        updateCueMarker();
    });
    if (listener) Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

float PowerMeter::powerFromTouch(const Vec2& worldPoint) const
{
    if (!bar) return 0;
    const float y = bar->convertToNodeSpace(worldPoint).y;
    const float h = bar->getContentSize().height;
    // On a bar 400 high, a touch at y = 300 gives (400 - 300) / 400 * 100 = 25. Above the bar the
    // result is negative and becomes 0; below it, it exceeds 100 and becomes 100.
    return clampPercent((h - y) / h * 100);
}

void PowerMeter::setForce(float power)
{
    if (!bar) return;
    const float p = clampPercent(power);
    // An action still running on the bar could overwrite the percentage set next.
    bar->stopAllActions();
    bar->setPercentage(p);
    updateCueMarker();
    for (auto& [host, gauge] : mirrorGauges) {
        // Found by the name that addMirrorGauge() gives the timer, so the two must use the same
        // text.
        if (Node* timer = gauge->getChildByName(text(text_progress_bar_name))) {
            timer->stopAllActions();
            if (auto* t = dynamic_cast<ProgressTimer*>(timer)) t->setPercentage(p);
        }
    }
}

float PowerMeter::getForce() const { return ShotController::getInstance()->force; }

void PowerMeter::updateCueMarker()
{
    if (!bar || !cueMarker) return;
    const float p = bar->getPercentage() / 100;
    const float barH = bar->getContentSize().height;
    const Size& own = getContentSize();
    // With the meter 420 and the bar 400 high, the bar's bottom is at 10. At 25 percent the filled
    // part ends at 10 + 300 = 310, and the tip stands at 290.
    cueMarker->setPosition(Vec2(own.width * 0.5f, (own.height - barH) * 0.5f + (1 - p) * barH - kMarkerGap));
    if (!markerFrame) return;
    // The first L points of the cue, counted within the frame.
    const Rect& whole = markerFrame->getRect();
    // The frame's width runs along the cue. In the same example 300 - 20 - 5 = 275 points show,
    // from 290 down to 15, which is 5 above the bar's bottom. Near full power the value turns
    // negative and becomes 0; a shorter picture is shown whole.
    const float length = std::clamp((1 - p) * barH - kMarkerGap - kMarkerEndGap, 0.0f, whole.size.width);
    const Size shown(length, whole.size.height);
    cueMarker->setTextureRect(Rect(whole.origin, shown), markerFrame->isRotated(), shown);
}

void PowerMeter::setEnabled(bool enabled)
{
    // Set before the release, because the strike may disable the meter from within, and that later
    // setting has to stand.
    if (touchListener) touchListener->setEnabled(enabled);
    onTouchReleased();
}

Node* PowerMeter::addMirrorGauge(Node* host)
{
    if (!host) return nullptr;
    auto found = mirrorGauges.find(host);
    // One gauge per host: asking again gives the same node.
    if (found != mirrorGauges.end()) return found->second;
    Sprite* background = frameSprite(text_frame_mirror_gauge);
    Sprite* barSprite = frameSprite(text_frame_mirror_gauge_bar);
    // Nothing has been stored yet, so a later call for this host tries again.
    if (!background || !barSprite) return nullptr;
    barSprite->setCascadeOpacityEnabled(true);
    ProgressTimer* timer = ProgressTimer::create(barSprite);
    if (!timer) return nullptr;
    timer->setType(ProgressTimer::Type::BAR);
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& b = background->getContentSize();
    timer->setPosition(Vec2(b.width / 2, b.height / 2));
    // Fills along x alone, from the left edge.
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setCascadeOpacityEnabled(true);
    timer->setName(text(text_progress_bar_name));
    // A gauge made after the power was set starts from the bar's present value and not from empty.
    if (bar) timer->setPercentage(bar->getPercentage());
    background->addChild(timer);
    // The fades run on the background alone; cascading carries its opacity to the timer and on to
    // the bar sprite.
    background->setCascadeOpacityEnabled(true);
    // Starts transparent as well as hidden, so the first fade-in rises from nothing.
    background->setOpacity(0);
    background->setVisible(false);
    host->addChild(background, kMirrorGaugeZ);
    mirrorGauges[host] = background;
    return background;
}
