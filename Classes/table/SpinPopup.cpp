/*
 * Turns touches on the ball picture into a spin vector and hands it to the shot controller. The
 * touch handlers never move the marker themselves; setSpin() does that when it is called with the
 * new value.
 */
#include "table/SpinPopup.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "foundation/TextTable.h"
#include "table/ShotController.h"

using namespace engine;

namespace {
const Vec2 kCentre(SpinPopup::kCentreX, SpinPopup::kCentreY);
}  // namespace

SpinPopup* SpinPopup::create() { return createAutoreleased<SpinPopup>(); }

bool SpinPopup::init()
{
    if (!PopupLayer::init()) return false;
    removeAfterClose = false;
    auxFlag = false;
    Sprite* ball = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_spin_box));
    marker = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_spin_marker));
    if (!ball || !marker) {
        log("spin popup: frame '%s' or '%s' is missing", TextTable::getText(text_frame_spin_box),
            TextTable::getText(text_frame_spin_marker));
        return false;
    }
    marker->setPosition(kCentre);
    // As a child of the ball picture the marker shares its space, so kCentre serves both the
    // marker and the touches.
    ball->addChild(marker);
    setBox(ball);
    bindTouchListener();
    return true;
}

void SpinPopup::setSpin(const Vec2& spin)
{
    Vec2 s = spin;
    if (s.length() > 1) s.normalize();
    marker->setPosition(kCentre + s * kSpinRadius);
}

bool SpinPopup::isTouchInBox(Touch* touch)
{
    if (!box || !box->isVisible()) return false;
    return box->convertToNodeSpace(touch->getLocation()).distance(kCentre) < kTouchRadius;
}

void SpinPopup::applyTouchSpin(Touch* touch)
{
    Vec2 d = box->convertToNodeSpace(touch->getLocation()) - kCentre;
    // An offset of 108.5 to the right gives 0.5; the band from 217 to 250 gives length 1.
    if (d.length() > kSpinRadius)
        d.normalize();
    else
        d = d / kSpinRadius;
    ShotController::getInstance()->setSpin(d);
}

void SpinPopup::bindTouchListener()
{
    if (!box) return;
    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // Returning true claims the touch. Moves are not tested against the box again, so a drag
        // may leave the ball and keeps steering along the rim.
        if (closed || !isTouchInBox(touch)) return false;
        applyTouchSpin(touch);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { applyTouchSpin(touch); };
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Clearing the box's listeners first keeps a repeated call from handling each touch twice.
    events->removeEventListenersForTarget(box);
    events->addEventListenerWithSceneGraphPriority(listener, box);
}
