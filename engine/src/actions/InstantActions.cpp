/*
 * Actions that have their whole effect in one update() call and ignore its progress argument.
 * Those that change a node do nothing without a target, while CallFunc needs none. Each clone() is
 * built from the stored settings, so it can run on another node.
 */
#include "engine/Actions.h"
#include "engine/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }

bool CallFunc::init(std::function<void()> fn)
{
    _fn = std::move(fn);
    return true;
}

// The copy has its own std::function: values captured by the callable are copied with it, while
// captured pointers and references still lead to the same objects.
CallFunc* CallFunc::clone() const { return CallFunc::create(_fn); }

void CallFunc::update(float)
{
    // The step that calls this holds a reference to the action tree, so the
    // call may stop or drop its own action.
    if (_fn) _fn();
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_cleanup); }

void RemoveSelf::update(float)
{
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Show* Show::create() { return createAutoreleased<Show>(); }
Show* Show::clone() const { return Show::create(); }
void Show::update(float)
{
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
Hide* Hide::clone() const { return Hide::create(); }
void Hide::update(float)
{
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
// Reads the state when it runs, so two toggles in a row cancel out.
void ToggleVisibility::update(float)
{
    if (_target) _target->setVisible(!_target->isVisible());
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }

bool Place::init(const Vec2& position)
{
    _position = position;
    return true;
}

Place* Place::clone() const { return Place::create(_position); }

void Place::update(float)
{
    if (_target) _target->setPosition(_position);
}

}  // namespace engine
