/*
 * Builds the switch, turns touches into thumb positions and settles the value on release. While a
 * finger moves, setThumbX changes only the thumb and the two opacities, so value still holds the
 * state from before the touch. On release, isTap picks between toggling that value and
 * snapToNearest, and both end in an animated setState, which stores the new value first and
 * reports it after the move. The run's ends derive from the content size, so init sets that size
 * before it places the thumb.
 */
#include "ui/ToggleSwitch.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "ui/HitTest.h"

using namespace engine;

namespace {
constexpr float kMoveTime = 0.1f;
// A touch that moves further than this (squared, pixels) is a drag.
constexpr float kTapSlopSquared = 25.0f;

Sprite* loadImage(const std::string& name, ui::TextureResType type)
{
    Sprite* s = type == ui::TextureResType::LOCAL ? Sprite::create(name) : Sprite::createWithSpriteFrameName(name);
    if (!s)
        logMessage(LogLevel::Warning, "ToggleSwitch: image '%s' does not load", name.c_str());
    return s;
}

// t must lie within 0 to 1, which callers ensure by clamping the thumb or using an end of the run.
// The cast drops the fraction, so 0.5 gives 127.
uint8_t opacityOf(float t) { return static_cast<uint8_t>(t * 255.0f); }
}  // namespace

ToggleSwitch* ToggleSwitch::create(const std::string& onImageName, const std::string& offImageName,
                                   const std::string& thumbImageName, ui::TextureResType type)
{
    return createAutoreleased<ToggleSwitch>(onImageName, offImageName, thumbImageName, type);
}

bool ToggleSwitch::init(const std::string& onImageName, const std::string& offImageName,
                        const std::string& thumbImageName, ui::TextureResType type)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    onImage = loadImage(onImageName, type);
    offImage = loadImage(offImageName, type);
    thumb = loadImage(thumbImageName, type);
    // Tested after all three loads, so each missing image gets its own warning.
    if (!onImage || !offImage || !thumb)
        return false;
    setContentSize(onImage->getContentSize());
    const Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    onImage->setPosition(centre);
    offImage->setPosition(centre);
    addChild(onImage, 0);
    addChild(offImage, 0);
    addChild(thumb, 0);
    // 0 lies left of the run and clamps to its left end, matching the initial false value.
    setThumbX(0);
    initTouchListener();
    return true;
}

float ToggleSwitch::runPosition(float x) const
{
    const float span = runRight() - runLeft();
    // An image no wider than it is high leaves no run; 0 then avoids dividing by zero.
    return span > 0 ? (x - runLeft()) / span : 0.0f;
}

void ToggleSwitch::setOpacities(float t)
{
    onImage->setOpacity(opacityOf(t));
    offImage->setOpacity(opacityOf(1.0f - t));
}

void ToggleSwitch::setThumbX(float x)
{
    const float left = runLeft(), right = runRight();
    // Taking the smaller of x and right first makes an empty run rest at left. For a 100 by 40
    // switch the run is 20 to 80, so 90 becomes 80.
    if (std::min(x, right) <= left)
        x = left;
    else if (x >= right)
        x = right;
    thumb->setPosition(Vec2(x, getContentSize().height * 0.5f));
    setOpacities(runPosition(x));
}

void ToggleSwitch::setValueSilently(bool v)
{
    value = v;
    thumb->setPosition(Vec2(v ? runRight() : runLeft(), getContentSize().height * 0.5f));
    onImage->setOpacity(v ? 255 : 0);
    offImage->setOpacity(v ? 0 : 255);
}

void ToggleSwitch::setState(bool v, bool animated)
{
    value = v;
    const float x = v ? runRight() : runLeft();
    const float t = runPosition(x);
    const Vec2 target(x, getContentSize().height * 0.5f);
    if (animated) {
        // Stopping the earlier move also drops its pending callback, so only the latest move
        // reports.
        thumb->stopAllActions();
        onImage->stopAllActions();
        offImage->stopAllActions();
        stopAllActions();
        onImage->runAction(FadeTo::create(kMoveTime, opacityOf(t)));
        offImage->runAction(FadeTo::create(kMoveTime, opacityOf(1.0f - t)));
        thumb->runAction(Sequence::create(MoveTo::create(kMoveTime, target), CallFunc::create([this] {
                                              if (onValueChanged)
                                                  onValueChanged(value);
                                          })));
        return;
    }
    thumb->setPosition(target);
    setOpacities(t);
    if (onValueChanged)
        onValueChanged(value);
}

void ToggleSwitch::snapToNearest()
{
    const float x = thumb->getPositionX();
    // With a run of 20 to 80, 51 gives 31 > 29 and so true, while 50 gives 30 > 30 and so false.
    setState(x - runLeft() > runRight() - x, true);
}

void ToggleSwitch::initTouchListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        const Size& size = getContentSize();
        // The leading :: selects the free function over the node's own isVisible.
        if (!::isVisible(this) || !isScreenPointInRect(touch->getLocation(), this, Rect(0, 0, size.width, size.height)))
            return false;
        isTap = true;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Once cleared, isTap stays false until the next touch, even if the finger returns to its
        // start.
        if (isTap && touch->getLocation().distanceSquared(touch->getStartLocation()) > kTapSlopSquared)
            isTap = false;
        setThumbX(convertToNodeSpace(touch->getLocation()).x);
    };
    auto release = [this](Touch*, Event*) {
        if (isTap)
            setState(!value, true);
        else
            snapToNearest();
    };
    listener->onTouchEnded = release;
    listener->onTouchCancelled = release;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;
}

void ToggleSwitch::setEnable(bool enabled)
{
    if (touchListener)
        touchListener->setEnabled(enabled);
}
