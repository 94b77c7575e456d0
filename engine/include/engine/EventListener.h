#pragma once
// Event listeners: callbacks registered with the EventDispatcher.
//
// Make one with its `create`, set the callbacks, then register it
// (EventDispatcher.h). The dispatcher retains it while registered. Callbacks
// left empty are simply not called. Every callback runs on the engine thread.
//
// Enabled. A disabled listener receives nothing at all. Disabling does not
// drop the touches it claimed: enabled again before that finger lifts, it
// gets the touch's later moves and its end.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/KeyCode.h"
#include "engine/RefVector.h"
#include "engine/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE, CUSTOM };

    Type getType() const { return _type; }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // True from registration until removal (or its node's destruction).
    bool isRegistered() const { return _registered; }
    // The node given for scene-graph priority; null for fixed priority or
    // when not registered.
    Node* getSceneGraphNode() const { return _node; }
    // The fixed priority; 0 for scene-graph priority.
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;  // not retained: the node's destructor unregisters us
    int _fixedPriority = 0;
    uint64_t _registration = 0;  // order of registration, for ties
};

// Touches one at a time. `onTouchBegan` decides the claim: return true to
// take the touch. Only the listeners that claimed a touch get its moved,
// ended and cancelled calls. A swallowing listener that claims a touch hides
// it from every listener after it; a non-swallowing claimer lets the touch go
// on, and later listeners may claim it too. An unclaimed touch always goes on.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    // Whether this listener holds a claim on `touch` (retained while held).
    bool hasClaimed(const Touch* touch) const { return _claimed.contains(touch); }

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    friend class EventDispatcher;
    bool _swallowTouches = false;
    RefVector<Touch> _claimed;
};

// Key presses and releases. Every keyboard listener receives every key.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

// Mouse wheel.
class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();
    bool init() { return true; }

    std::function<void(EventMouse*)> onMouseScroll;

    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

// Custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return _eventName; }

    std::function<void(EventCustom*)> onEvent;

    EventListenerCustom() : EventListener(Type::CUSTOM) {}

private:
    std::string _eventName;
};

}  // namespace engine
