#pragma once
// Events handed to listeners by the EventDispatcher.
//
// Events are plain values made by whoever dispatches them (usually on the
// stack); a listener must not keep the pointer past its callback. The same
// holds for a custom event's user data: it is valid only while the dispatch
// runs.

#include <string>
#include <utility>

#include "engine/KeyCode.h"

namespace engine {

class Node;
class Touch;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    virtual ~Event() = default;
    Type getType() const { return _type; }

    // No listener after the current one receives this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

    // The node of the listener being called (scene-graph priority), null for
    // a fixed-priority listener.
    Node* getCurrentTarget() const { return _currentTarget; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

// One touch at one stage. One-by-one listeners get each touch on its own.
class EventTouch : public Event {
public:
    enum class Code { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(Code code, Touch* touch) : Event(Type::TOUCH), _code(code), _touch(touch) {}
    Code getEventCode() const { return _code; }
    Touch* getTouch() const { return _touch; }

private:
    Code _code;
    Touch* _touch;
};

// A key went down or up. A key held down sends one press, not a stream.
class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), _key(key), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _key; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _key;
    bool _pressed;
};

// The mouse wheel turned. (The left button arrives as a touch, not here.)
// y > 0: the wheel turned away from the user; x > 0: tilted to the right.
// One notch of an ordinary wheel is 1.
class EventMouse : public Event {
public:
    EventMouse(float scrollX, float scrollY) : Event(Type::MOUSE), _scrollX(scrollX), _scrollY(scrollY) {}
    float getScrollX() const { return _scrollX; }
    float getScrollY() const { return _scrollY; }

private:
    float _scrollX, _scrollY;
};

// An event known by its name, with an optional untyped pointer.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::CUSTOM), _name(std::move(name)) {}
    const std::string& getEventName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

private:
    std::string _name;
    void* _userData = nullptr;
};

}  // namespace engine
