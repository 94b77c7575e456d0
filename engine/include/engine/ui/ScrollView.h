#pragma once
// ScrollView and ListView.
//
// ScrollView: a clipping layout whose content lives in an inner container
// (a Layout, anchor (0, 0)) that slides inside the view.
// - addChild / removeChild / removeAllChildren on the view act on the inner
//   container. getChildren() and getChildByName() are the Node's own and see
//   only the inner container: look children up on getInnerContainer() (or
//   with Widget::seekByName, which goes through it).
// - The inner container is at least as large as the view, starts with its
//   top edge on the view's top edge, and never leaves the view's edges: its
//   position runs from (viewW - innerW, viewH - innerH) to (0, 0). A size
//   change keeps its top edge where it was (then clamps).
// - Percentages: vertical 0 = top shown, 100 = bottom shown; horizontal
//   0 = left, 100 = right. A direction with nothing to scroll reads 0.
// - scrollTo...(percent, seconds, attenuated) moves the container there over
//   `seconds`, one step per frame in the view's update (linear, or easing
//   out when attenuated), landing exactly at the end; seconds <= 0 jumps at
//   once inside the call. jumpTo... always jumps. A new scroll or a touch on
//   the view stops the one running.
// - Dragging: touch is on by default. A drag on the view, or one that began
//   on a widget inside it and went further than 8 points (that widget then
//   stays un-highlighted to the end of the touch, though it moves along
//   under the finger, so its release does not click), moves the container
//   by the finger's movement along the view's direction. No inertia, no
//   bounce, no scroll bar is drawn (the setters only store their flag).
// - Events (addEventListener replaces the callback), each with the view as
//   sender: SCROLLING_BEGAN when a drag starts moving the container;
//   CONTAINER_MOVED then SCROLLING for every move (drag or auto-scroll);
//   SCROLL_TO_TOP / _BOTTOM / _LEFT / _RIGHT when a move arrives at that edge;
//   SCROLLING_ENDED when such a drag ends; AUTOSCROLL_ENDED when a scrollTo
//   finishes (not when it is stopped).
//
// ListView: a ScrollView that stacks its items (widgets) along its direction
// (vertical by default), in item order from the top (or the left), with a
// margin between them, and sizes the inner container to fit them (at least
// the view). Across the other direction items are placed by the gravity
// (centred by default). Hidden items keep their place. The arrangement is
// redone at once after every item change and view resize; call doLayout
// after resizing an item. Selection: a touch that begins on an item (or on a
// widget inside it) makes it the selected item and sends
// ON_SELECTED_ITEM_START; its release on the same item, unless the touch
// became a drag, sends ON_SELECTED_ITEM_END.

#include <functional>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        CONTAINER_MOVED,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr float kDragThreshold = 8;

    static ScrollView* create();
    bool init() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _inner; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    void scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }
    void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
    void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    bool isAutoScrolling() const { return _autoScrolling; }
    void stopAutoScroll() { _autoScrolling = false; }

    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    void setScrollBarEnabled(bool enabled) { _scrollBar = enabled; }
    bool isScrollBarEnabled() const { return _scrollBar; }
    void setInertiaScrollEnabled(bool enabled) { _inertia = enabled; }
    bool isInertiaScrollEnabled() const { return _inertia; }
    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;

    // The container's lowest position (x, y); its highest is (0, 0).
    Vec2 getMinContainerPosition() const;

protected:
    void onSizeChanged() override;
    void fireEvent(EventType type);
    // Moves the container to `position` (clamped) and sends the move events.
    void moveContainerTo(const Vec2& position);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void pressed();
    void dragged(Touch* touch, Widget* sender);
    void released();
    bool dragging() const { return _dragging; }
    void clampContainer();

private:
    Layout* _inner = nullptr;
    Direction _direction = Direction::VERTICAL;
    EventCallback _eventCallback;
    bool _scrollBar = true, _inertia = true, _bounce = false;
    bool _dragging = false;
    bool _autoScrolling = false;
    bool _autoAttenuated = false;
    float _autoDuration = 0, _autoElapsed = 0;
    Vec2 _autoStart, _autoTarget;
};

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ListCallback = std::function<void(Ref* sender, EventType type)>;

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    // index past the end appends.
    void insertCustomItem(Widget* item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    // null past the end.
    Widget* getItem(size_t index) const;
    const std::vector<Widget*>& getItems() const { return _items; }
    // -1 when not an item.
    long getIndex(const Widget* item) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _margin; }
    void setDirection(Direction direction) override;

    using ScrollView::addEventListener;
    void addEventListener(ListCallback callback) { _listCallback = std::move(callback); }
    // -1 before any selection.
    long getCurSelectedIndex() const { return _selected; }
    void setCurSelectedIndex(long index) { _selected = index; }

    void doLayout();
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    void onSizeChanged() override;

private:
    long itemHolding(const Widget* sender) const;
    long itemAt(const Vec2& worldPoint) const;
    void beginSelection(long index);
    void endSelection(bool tap);

    std::vector<Widget*> _items;  // children of the inner container
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
    float _margin = 0;
    ListCallback _listCallback;
    long _selected = -1;
    long _pressedItem = -1;
};

}  // namespace engine::ui
