#pragma once
// Widget: the base of the UI controls (buttons, images, texts, layouts,
// scroll and list views, loading bars).
//
// Defaults: anchor (0.5, 0.5); enabled, bright, not highlighted; touch
// disabled (Button and the scroll views turn it on); swallowing on;
// propagation to the parent widget on; opacity and colour cascade to the
// children (fading a panel fades its controls).
//
// Touches. Every widget owns one one-by-one touch listener registered with
// its own scene-graph priority (so the front-most widget is asked first). It
// listens only while touch is enabled. A touch is claimed at "began" only
// when all of these hold:
//   - touch enabled, and the widget and every widget ancestor enabled;
//   - the widget and every ancestor node visible (the dispatcher itself
//     ignores visibility, widgets do not);
//   - the point lies in the widget's content rectangle (hitTest), and inside
//     every clipping ancestor (a scroll view's visible area).
// A claimed touch highlights the widget (its "pressed" look). Moving keeps it
// highlighted while the finger is over the widget. The release is a tap, and
// fires ENDED then the click callback, only when the widget is still
// highlighted and enabled; otherwise the release fires CANCELED. A cancelled
// touch fires CANCELED. So a click needs a touch that began and ended on the
// visible, enabled widget.
//
// Callbacks get the widget as sender; the widget is kept alive while they
// run, so they may remove it. addTouchEventListener / addClickEventListener
// replace the earlier callback of their kind.
//
// Propagation. A claimed touch is also reported (interceptTouchEvent) to the
// nearest widget ancestor, which passes it on up; a scroll view uses this to
// scroll when a drag that began on one of its buttons goes far enough, and
// then un-highlights the button, so its release does not click.
//
// Look. Subclasses show one of three looks: disabled while not enabled or
// not bright, pressed while highlighted, normal otherwise.
//
// Sizes. Image widgets take their image's size until a size is set
// (setContentSize or a layout file's size); then the image is stretched (or
// nine-sliced) to the set size.
//
// removeAllEventListeners on the dispatcher also removes the widgets'
// listeners; a widget registers again when it next enters the running scene.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

// Where an image comes from: a file (through the search paths) or a sprite
// frame of the sprite-frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    // --- state ---
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // --- callbacks ---
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // --- hit testing ---
    // The world point lies in the content rectangle (0, 0, width, height).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // This node and every ancestor are visible.
    bool isVisibleInTree() const;
    // This widget and every widget ancestor are enabled.
    bool isEnabledInTree() const;
    // Every clipping ancestor contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // What "began" checks: touch enabled, enabled and visible in the tree,
    // hit, inside the clipping ancestors.
    bool canTakeTouchAt(const Vec2& worldPoint) const;

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;
    // A touch claimed by `sender` (this widget or a descendant); the base
    // passes it to its own widget parent when propagating.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Whether the size follows the image (true until a size is set).
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setContentSize(const Size& size) override;

    // Touch handlers of the widget's listener (overridable).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;

    EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

    // Depth-first search below `root` (root excluded): children in child
    // order, each child before its own children; the first node named `name`.
    static Node* seekByName(Node* root, const std::string& name);
    // The same, limited to widgets.
    static Widget* seekWidgetByName(Node* root, const std::string& name);

protected:
    enum class Look { Normal, Pressed, Disabled };
    Look currentLook() const;
    // Called when the look may have changed; subclasses switch renderers.
    virtual void onLookChanged() {}
    // Called after the content size changed.
    virtual void onSizeChanged() {}
    // Sets the size that follows an image without marking it as set by the user.
    void setAdaptedContentSize(const Size& size);
    // A clipping widget (a layout with clipping on) limits its descendants' hits.
    virtual bool isClippingRegion() const { return false; }

    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void fireTouchEvent(TouchEventType type);
    void fireClick();

    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = true;
    bool _adapting = false;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    RefPtr<EventListenerTouchOneByOne> _touchListener;

private:
    void registerListener();
};

}  // namespace engine::ui
