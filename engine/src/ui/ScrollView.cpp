/*
 * Implements a clipped view that scrolls one inner container, and a list that stacks items inside
 * that container. Drags, timed scrolls and direct positioning all end in moveContainerTo(), which
 * clamps the position and reports the movement. Touches arrive either on the view itself or
 * through interceptTouchEvent() for a widget inside it, and both routes share pressed(), dragged()
 * and released(). ListView keeps its own ordered item list beside the container's children, lays
 * the items out again after each change, and turns presses into selection events. Methods that go
 * on using the object after a callback hold an extra reference meanwhile.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Touch.h"

namespace engine::ui {

// ---------------------------------------------------------------- ScrollView

ScrollView* ScrollView::create()
{
    return createAutoreleased<ScrollView>();
}

bool ScrollView::init()
{
    if (!Layout::init()) return false;
    _inner = Layout::create();
    if (!_inner) return false;
    _inner->setAnchorPoint(Vec2::ZERO);
    // Calls the Node version because this class's addChild() forwards to _inner and would add the
    // container to itself.
    Node::addChild(_inner, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void ScrollView::setDirection(Direction direction)
{
    _direction = direction;
}

void ScrollView::addChild(Node* child)
{
    _inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder)
{
    _inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    _inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    _inner->addChild(child, localZOrder, name);
}

// Children of the container are removed there; anything else, such as a node attached to the view
// directly, goes to the base class.
void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (child && child->getParent() == _inner)
        _inner->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    _inner->removeAllChildrenWithCleanup(cleanup);
}

const Size& ScrollView::getInnerContainerSize() const
{
    return _inner->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    return _inner->getPosition();
}

// The lowest allowed container position; the highest is 0 on both axes. A view 100 high with a
// container 300 high gives y = -200, where the container's top meets the view's top, while y = 0
// shows its bottom. Content that fits gives 0 and cannot scroll.
Vec2 ScrollView::getMinContainerPosition() const
{
    const Size& view = getContentSize();
    const Size& in = _inner->getContentSize();
    return Vec2(std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height));
}

void ScrollView::clampContainer()
{
    Vec2 lo = getMinContainerPosition();
    Vec2 p = _inner->getPosition();
    _inner->setPosition(std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f));
}

// The container never gets smaller than the view, and its top edge stays put, so it grows or
// shrinks at the bottom. For a view 100 high, a container 300 high at y = -200 has its top at 100;
// at height 500 it moves to y = -400 and the top is still at 100.
void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    float top = _inner->getPositionY() + _inner->getContentSize().height;
    _inner->setContentSize(s);
    _inner->setPosition(_inner->getPositionX(), top - s.height);
    clampContainer();
}

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    moveContainerTo(position);
}

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    // A size change can come before init() has made the container.
    if (!_inner) return;
    // Keep the container's top on the view's top while it is there.
    const Size& view = getContentSize();
    const Size& in = _inner->getContentSize();
    Size s(std::max(in.width, view.width), std::max(in.height, view.height));
    float top = _inner->getPositionY() + in.height;
    _inner->setContentSize(s);
    _inner->setPosition(_inner->getPositionX(), top - s.height);
    if (in == Size::ZERO) _inner->setPosition(0, view.height - s.height);
    clampContainer();
}

// Runs from 0 at the top to 100 at the bottom, against the direction of y. With a lower limit of
// -200, y = -50 gives (1 - 0.25) * 100 = 75. The early return avoids dividing by zero when nothing
// can scroll.
float ScrollView::getScrolledPercentVertical() const
{
    float lo = getMinContainerPosition().y;
    if (lo >= 0) return 0;
    return (1 - _inner->getPositionY() / lo) * 100;
}

float ScrollView::getScrolledPercentHorizontal() const
{
    float lo = getMinContainerPosition().x;
    if (lo >= 0) return 0;
    return _inner->getPositionX() / lo * 100;
}

void ScrollView::fireEvent(EventType type)
{
    if (!_eventCallback) return;
    // The callback may drop the last other reference to the view, or replace _eventCallback while
    // it runs, hence the reference and the local copy.
    retain();
    auto cb = _eventCallback;
    cb(this, type);
    release();
}

void ScrollView::moveContainerTo(const Vec2& position)
{
    Vec2 lo = getMinContainerPosition();
    Vec2 p(std::clamp(position.x, lo.x, 0.f), std::clamp(position.y, lo.y, 0.f));
    Vec2 old = _inner->getPosition();
    // A move that clamping cancels out fires no events, so pushing on against an edge stays
    // silent.
    if (p == old) return;
    _inner->setPosition(p);
    // Held across the entire series, since a handler for one event could otherwise destroy the
    // view before the next.
    retain();
    fireEvent(EventType::CONTAINER_MOVED);
    fireEvent(EventType::SCROLLING);
    // Edge events need a change on their own axis. With a lower limit of -200, a move from y =
    // -190 by -30 is clamped to -200 and reports SCROLL_TO_TOP after the two general events.
    if (p.y != old.y && p.y == lo.y) fireEvent(EventType::SCROLL_TO_TOP);
    if (p.y != old.y && p.y == 0 && lo.y < 0) fireEvent(EventType::SCROLL_TO_BOTTOM);
    if (p.x != old.x && p.x == 0 && lo.x < 0) fireEvent(EventType::SCROLL_TO_LEFT);
    if (p.x != old.x && p.x == lo.x) fireEvent(EventType::SCROLL_TO_RIGHT);
    release();
}

// Replaces any scroll in progress. The target may lie out of range, as moveContainerTo() clamps
// each step.
void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated)
{
    _autoScrolling = false;
    // Written as a negation so that NaN, like zero and negative times, jumps straight to the
    // target. This path fires no AUTOSCROLL_ENDED.
    if (!(seconds > 0)) {
        moveContainerTo(target);
        return;
    }
    _autoStart = _inner->getPosition();
    _autoTarget = target;
    _autoDuration = seconds;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
    _autoScrolling = true;
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    float p = std::clamp(percent, 0.f, 100.f);
    Vec2 lo = getMinContainerPosition();
    // The percentage counts from the top, so 0 maps to the lower limit and 100 to y = 0; the
    // horizontal version needs no such reversal.
    startAutoScroll(Vec2(_inner->getPositionX(), lo.y * (1 - p / 100)), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    float p = std::clamp(percent, 0.f, 100.f);
    Vec2 lo = getMinContainerPosition();
    startAutoScroll(Vec2(lo.x * p / 100, _inner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated)
{
    Vec2 lo = getMinContainerPosition();
    float px = std::clamp(percent.x, 0.f, 100.f), py = std::clamp(percent.y, 0.f, 100.f);
    startAutoScroll(Vec2(lo.x * px / 100, lo.y * (1 - py / 100)), seconds, attenuated);
}

void ScrollView::update(float dt)
{
    if (!_autoScrolling) return;
    _autoElapsed += dt;
    float t = std::min(1.f, _autoElapsed / _autoDuration);
    // The last step lands exactly on the target.
    bool done = t >= 1 || _autoDuration - _autoElapsed <= _autoDuration * 1e-6f;
    // The attenuated curve starts fast and slows towards the end: at half the time, 1 - 0.5^3 =
    // 0.875 of the way is done.
    float k = done ? 1 : (_autoAttenuated ? 1 - std::pow(1 - t, 3.f) : t);
    Vec2 p = done ? _autoTarget : _autoStart + (_autoTarget - _autoStart) * k;
    // Cleared before the events, so a handler can start a new scroll without having it switched
    // off here.
    if (done) _autoScrolling = false;
    retain();
    moveContainerTo(p);
    if (done) fireEvent(EventType::AUTOSCROLL_ENDED);
    release();
}

// A new touch stops a timed scroll where it stands, without AUTOSCROLL_ENDED, and is no drag until
// dragged() sees enough movement.
void ScrollView::pressed()
{
    _autoScrolling = false;
    _dragging = false;
}

// Fires events and then goes on using members, so callers must hold a reference to the view.
void ScrollView::dragged(Touch* touch, Widget* sender)
{
    if (!_dragging) {
        // Measured from where the touch began, so small jitters do not scroll. Once passed, the
        // drag lasts until released(), even if the finger returns to its start.
        if (touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
        _dragging = true;
        fireEvent(EventType::SCROLLING_BEGAN);
    }
    // At every move: the widget moves along under the finger, which would
    // light it again, and its release must not click.
    if (sender && sender != this) sender->setHighlighted(false);
    // The finger moves in world space; the container moves in the view's.
    Vec2 now = convertToNodeSpace(touch->getLocation());
    // Each step uses only the movement since the previous touch event, so the container does not
    // jump by the threshold distance when a drag begins.
    Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 d = now - before;
    if (_direction == Direction::VERTICAL) d.x = 0;
    if (_direction == Direction::HORIZONTAL) d.y = 0;
    if (_direction == Direction::NONE) d = Vec2::ZERO;
    moveContainerTo(_inner->getPosition() + d);
}

void ScrollView::released()
{
    // Only a touch that became a drag reports an end, matching SCROLLING_BEGAN. The flag is still
    // set while the handler runs.
    if (_dragging) fireEvent(EventType::SCROLLING_ENDED);
    _dragging = false;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    if (!Layout::onTouchBegan(touch, event)) return false;
    pressed();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    retain();
    Layout::onTouchMoved(touch, event);
    dragged(touch, this);
    release();
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    retain();
    Layout::onTouchEnded(touch, event);
    released();
    release();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    retain();
    Layout::onTouchCancelled(touch, event);
    released();
    release();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    retain();
    switch (type) {
    case TouchEventType::BEGAN: pressed(); break;
    case TouchEventType::MOVED: dragged(touch, sender); break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: released(); break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
    release();
}

// ---------------------------------------------------------------- ListView

ListView* ListView::create()
{
    return createAutoreleased<ListView>();
}

bool ListView::init()
{
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::pushBackCustomItem(Widget* item)
{
    insertCustomItem(item, _items.size());
}

void ListView::insertCustomItem(Widget* item, size_t index)
{
    // A null item, or one that already has a parent, is ignored; an index past the end appends.
    if (!item || item->getParent()) return;
    index = std::min(index, _items.size());
    _items.insert(_items.begin() + static_cast<long>(index), item);
    ScrollView::addChild(item);
    doLayout();
}

void ListView::removeItem(size_t index)
{
    if (index >= _items.size()) return;
    Widget* item = _items[index];
    // _items holds plain pointers, so the entry goes before the container lets go of the item.
    _items.erase(_items.begin() + static_cast<long>(index));
    // Keeps the selection on the same item: with 3 selected, removing 1 makes it 2, and removing 3
    // clears it to -1.
    if (_selected == static_cast<long>(index)) _selected = -1;
    else if (_selected > static_cast<long>(index)) --_selected;
    ScrollView::removeChild(item, true);
    doLayout();
}

void ListView::removeLastItem()
{
    if (!_items.empty()) removeItem(_items.size() - 1);
}

void ListView::removeAllItems()
{
    std::vector<Widget*> items;
    // The list is emptied first, so nothing that runs during the removals finds an item in it that
    // is already gone. Children of the container that are not items stay.
    items.swap(_items);
    _selected = -1;
    for (Widget* w : items) ScrollView::removeChild(w, true);
    doLayout();
}

void ListView::removeChild(Node* child, bool cleanup)
{
    // Items take the removeItem() route to keep _items, the selection and the layout in step with
    // the container.
    auto it = std::find(_items.begin(), _items.end(), child);
    if (it != _items.end()) {
        removeItem(static_cast<size_t>(it - _items.begin()));
        return;
    }
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    _items.clear();
    _selected = -1;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    doLayout();
}

Widget* ListView::getItem(size_t index) const
{
    return index < _items.size() ? _items[index] : nullptr;
}

long ListView::getIndex(const Widget* item) const
{
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
}

void ListView::setGravity(Gravity gravity)
{
    _gravity = gravity;
    doLayout();
}

void ListView::setItemsMargin(float margin)
{
    _margin = margin;
    doLayout();
}

void ListView::setDirection(Direction direction)
{
    // A list runs one way.
    if (direction != Direction::HORIZONTAL) direction = Direction::VERTICAL;
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    doLayout();
}

void ListView::doLayout()
{
    Layout* inner = getInnerContainer();
    // The base init() can lead here through onSizeChanged() before the container exists.
    if (!inner) return;
    bool vertical = getDirection() == Direction::VERTICAL;
    float length = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        Size s = _items[i]->getBoundingBox().size;
        // Margins lie only between items: three of height 40 with margin 10 need 140. Hidden items
        // count too.
        length += (vertical ? s.height : s.width) + (i ? _margin : 0);
    }
    const Size& view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));
    const Size& in = inner->getContentSize();
    // Read after the resize, since the container may be taller than the items need. With heights
    // of 40, margin 10 and a container 200 high, the items sit at y = 160, 110 and 60, leaving the
    // spare room at the bottom.
    float cursor = vertical ? in.height : 0;
    for (Widget* w : _items) {
        // Place by the bounding box, whatever the item's anchor and scale.
        Rect box = w->getBoundingBox();
        // The distance from the box's corner to the item's position does not change when the item
        // moves, so adding it back puts the box at (bx, by).
        Vec2 shift = w->getPosition() - box.origin;
        float bx, by;
        if (vertical) {
            by = cursor - box.size.height;
            cursor = by - _margin;
            switch (_gravity) {
            case Gravity::LEFT: bx = 0; break;
            case Gravity::RIGHT: bx = in.width - box.size.width; break;
            // Gravity values meant for the other axis end up here as well and centre the item.
            default: bx = (in.width - box.size.width) / 2; break;
            }
        } else {
            bx = cursor;
            cursor = bx + box.size.width + _margin;
            switch (_gravity) {
            case Gravity::BOTTOM: by = 0; break;
            case Gravity::TOP: by = in.height - box.size.height; break;
            default: by = (in.height - box.size.height) / 2; break;
            }
        }
        w->setPosition(Vec2(bx, by) + shift);
    }
}

// Climbs from the touched widget towards the list, so a button nested in an item counts as that
// item. A node that is no Widget casts to null, which matches no entry because null items are
// refused.
long ListView::itemHolding(const Widget* sender) const
{
    for (const Node* n = sender; n && n != this; n = n->getParent()) {
        long i = getIndex(dynamic_cast<const Widget*>(n));
        if (i >= 0) return i;
    }
    return -1;
}

long ListView::itemAt(const Vec2& worldPoint) const
{
    // The first visible match in list order wins. The qualified call uses Widget's own test even
    // where an item overrides hitTest().
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i]->isVisible() && _items[i]->Widget::hitTest(worldPoint)) return static_cast<long>(i);
    return -1;
}

void ListView::beginSelection(long index)
{
    _pressedItem = index;
    // A press beside the items leaves the previous selection as it was.
    if (index < 0) return;
    _selected = index;
    if (_listCallback) {
        auto cb = _listCallback;
        cb(this, EventType::ON_SELECTED_ITEM_START);
    }
}

void ListView::endSelection(bool tap)
{
    long pressed = _pressedItem;
    // Cleared before the callback so one press cannot end twice; _selected stays.
    _pressedItem = -1;
    if (pressed >= 0 && tap && _listCallback) {
        auto cb = _listCallback;
        cb(this, EventType::ON_SELECTED_ITEM_END);
    }
}

bool ListView::onTouchBegan(Touch* touch, Event* event)
{
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    retain();
    beginSelection(itemAt(touch->getLocation()));
    release();
    return true;
}

void ListView::onTouchEnded(Touch* touch, Event* event)
{
    retain();
    // Worked out before the base call, because released() clears the dragging flag. A tap must end
    // on the item it began on; if both are -1, endSelection() ignores it.
    bool tap = !dragging() && itemAt(touch->getLocation()) == _pressedItem;
    ScrollView::onTouchEnded(touch, event);
    endSelection(tap);
    release();
}

void ListView::onTouchCancelled(Touch* touch, Event* event)
{
    retain();
    ScrollView::onTouchCancelled(touch, event);
    // Forgets the pressed item without an end event.
    endSelection(false);
    release();
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    retain();
    // Saved first for the same reason as in onTouchEnded(): the base call resets the flag on
    // release.
    bool wasDrag = dragging();
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (type == TouchEventType::BEGAN) {
        beginSelection(itemHolding(sender));
    } else if (type == TouchEventType::ENDED) {
        // Here the finger has to be over the sender itself, not merely over the item that holds
        // it.
        endSelection(!wasDrag && sender->hitTest(touch->getLocation()));
    } else if (type == TouchEventType::CANCELED) {
        endSelection(false);
    }
    release();
}

}  // namespace engine::ui
