/*
 * Turns touches on a scene node into highlight changes, touch callbacks and clicks. A touch is
 * accepted only if the widget and its ancestors are enabled and visible and the point lies inside
 * it and its clipping ancestors. Each later stage is reported to the ancestor widgets first and
 * then to the widget's own callback, with the highlight deciding whether a release counts as a
 * tap. The class also tracks whether the size was set from outside or adapted to the content, and
 * finds descendants by name.
 */
#include "engine/ui/Widget.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace engine::ui {

Widget* Widget::create()
{
    return createAutoreleased<Widget>();
}

Widget::Widget() = default;

// The node's destructor removes the listener's registration; the member
// only lets go of its reference.
Widget::~Widget() = default;

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _touchListener = EventListenerTouchOneByOne::create();
    if (!_touchListener) return false;
    _touchListener->setSwallowTouches(_swallowTouches);
    _touchListener->setEnabled(_touchEnabled);
    // The callbacks hold a plain this without retaining it, so the registration must not outlive
    // the widget.
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    registerListener();
    return true;
}

void Widget::registerListener()
{
    // Makes repeated calls harmless: init tries first, and onEnter tries again for a widget that
    // found no dispatcher then.
    if (!_touchListener || _touchListener->isRegistered()) return;
    if (auto* d = Director::getInstance()->getEventDispatcher())
        d->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::onEnter()
{
    registerListener();
    Node::onEnter();
}

void Widget::setEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    onLookChanged();
}

void Widget::setBright(bool bright)
{
    if (_bright == bright) return;
    _bright = bright;
    onLookChanged();
}

void Widget::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    onLookChanged();
}

void Widget::setTouchEnabled(bool enabled)
{
    _touchEnabled = enabled;
    if (_touchListener) _touchListener->setEnabled(enabled);
    // A widget that stops taking touches must not stay drawn as pressed.
    if (!enabled) setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

Widget::Look Widget::currentLook() const
{
    // Disabled wins over pressed. _bright affects only the look: a widget that is enabled but not
    // bright still takes touches.
    if (!_enabled || !_bright) return Look::Disabled;
    return _highlighted ? Look::Pressed : Look::Normal;
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    _ignoreSize = ignore;
}

void Widget::setContentSize(const Size& size)
{
    // A size set from outside ends adapting, while one that comes through setAdaptedContentSize
    // keeps it: setContentSize(200 x 60) clears _ignoreSize, an adapted 120 x 30 does not.
    if (!_adapting) _ignoreSize = false;
    // Copied before the node changes, or there would be nothing to compare with.
    Size old = getContentSize();
    Node::setContentSize(size);
    if (old != size) onSizeChanged();
}

void Widget::setAdaptedContentSize(const Size& size)
{
    // The flag stays up while onSizeChanged runs, so a resize made in there counts as adapting
    // too.
    _adapting = true;
    setContentSize(size);
    _adapting = false;
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::isEnabledInTree() const
{
    for (const Node* n = this; n; n = n->getParent()) {
        // Plain nodes in the chain are passed over; one disabled widget above is enough to block
        // everything below it.
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && !w->isEnabled()) return false;
    }
    return true;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        // The qualified call tests the ancestor's own rectangle, whatever hitTest a derived class
        // may have.
        if (w && w->isClippingRegion() && !w->Widget::hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::canTakeTouchAt(const Vec2& worldPoint) const
{
    // This full test is made only when a touch begins; moves and the release check just the
    // position, and the release also the widget's own _enabled.
    return _touchEnabled && isEnabledInTree() && isVisibleInTree() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::getWidgetParent() const
{
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // Stops the chain here for all ancestors above as well. The sender stays the widget that was
    // touched, however far up the event travels.
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch)
{
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::fireTouchEvent(TouchEventType type)
{
    if (!_touchCallback) return;
    // The callback may remove the widget from its parent; the extra reference keeps it alive until
    // the call returns.
    retain();
    auto cb = _touchCallback;  // the callback may replace itself
    cb(this, type);
    release();
}

void Widget::fireClick()
{
    if (!_clickCallback) return;
    retain();
    auto cb = _clickCallback;
    cb(this);
    release();
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    _touchBeganPosition = touch->getLocation();
    if (!canTakeTouchAt(_touchBeganPosition)) return false;
    // Held across all the steps, since an ancestor or a callback may drop the widget between them.
    retain();
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    fireTouchEvent(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    _touchMovePosition = touch->getLocation();
    retain();
    // The highlight follows the finger, so sliding out and back in before lifting still gives a
    // tap.
    setHighlighted(hitTest(_touchMovePosition) && isClippingParentContainsPoint(_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    fireTouchEvent(TouchEventType::MOVED);
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    _touchEndPosition = touch->getLocation();
    retain();
    // Sent before the tap is decided, so an ancestor that clears the highlight here, for instance
    // because it took the touch for itself, turns the tap into a cancel. Ancestors get ENDED in
    // both cases.
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // The finger may leave without a move event in between: check where it lifted.
    bool tap = _highlighted && _enabled && hitTest(_touchEndPosition) &&
               isClippingParentContainsPoint(_touchEndPosition);
    // Cleared before the callbacks, which therefore see the widget in its released look.
    setHighlighted(false);
    if (tap) {
        fireTouchEvent(TouchEventType::ENDED);
        fireClick();
    } else {
        fireTouchEvent(TouchEventType::CANCELED);
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    _touchEndPosition = touch->getLocation();
    retain();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    fireTouchEvent(TouchEventType::CANCELED);
    release();
}

Node* Widget::seekByName(Node* root, const std::string& name)
{
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        // Depth first: with children A and B, everything below A is searched before B is looked
        // at. The root's own name is not tested.
        if (Node* found = seekByName(child, name)) return found;
    }
    return nullptr;
}

Widget* Widget::seekWidgetByName(Node* root, const std::string& name)
{
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        auto* w = dynamic_cast<Widget*>(child);
        if (w && child->getName() == name) return w;
        // A plain node that bears the name is not returned, but the search still goes on below it.
        if (Widget* found = seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace engine::ui
