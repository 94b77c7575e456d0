#include "engine/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target)
{
    _target = target;
    ++_generation;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

void FiniteTimeAction::setDuration(float d)
{
    _duration = (std::isfinite(d) && d > 0) ? d : 0.f;
}

double ActionInterval::timeTolerance(double duration)
{
    return 1e-6 * std::max(1.0, duration);
}

bool ActionInterval::initWithDuration(float duration)
{
    setDuration(duration);
    _elapsed = 0;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _done = false;
    _firstStep = true;
}

void ActionInterval::step(float dt)
{
    if (_done) return;
    // The first step counts no time: the action's clock starts in the frame
    // after it was run, so a 0.3 s move takes 18 frames after its first one.
    if (_firstStep)
        _firstStep = false;
    else if (std::isfinite(dt) && dt > 0)
        _elapsed += dt;
    const double d = _duration;
    const bool last = _elapsed >= d - timeTolerance(d);
    const float t = last ? 1.f : static_cast<float>(std::clamp(_elapsed / d, 0.0, 1.0));
    // Done before the last update: a callback inside it that asks whether its
    // own action has finished sees that it has. A restart from inside the
    // update clears the flag again.
    if (last) _done = true;
    update(t);
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float)
{
    if (_done) return;
    _done = true;
    update(1.f);
}

}  // namespace engine
