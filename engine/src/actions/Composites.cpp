// Sequence, Spawn, Repeat, RepeatForever and Speed.
//
// The composites work on absolute time inside themselves (t x duration), so
// they compose with easing and with each other, and a long frame that crosses
// several step boundaries finishes each step in order within that frame.
// Every call into a part may run game code that restarts this very action;
// the generation check then ends the pass.
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Each RepeatForever step runs at most this many rounds; past it the rest of
// the frame's time is dropped (a stall, or a tiny inner duration).
constexpr int kMaxRoundsPerStep = 1000;

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> out;
    for (auto* a : actions)
        if (a) out.push_back(a);
    return out;
}

template <class T>
std::vector<FiniteTimeAction*> clonesOf(const RefVector<T>& actions)
{
    std::vector<FiniteTimeAction*> out;
    for (auto* a : actions) out.push_back(a->clone());
    return out;
}

}  // namespace

// ------------------------------------------------------------------ Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

// Nulls are dropped first, so _steps and _starts stay index for index. _starts holds each step's
// time offset: durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3. The sum is kept in
// double and narrowed to float only for the duration.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    double total = 0;
    for (auto* a : withoutNulls(actions)) {
        _steps.pushBack(a);
        _starts.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const { return Sequence::create(clonesOf(_steps)); }

// No step is started here. update() starts each one when its turn comes, so a step reads the node
// as the earlier steps left it.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

// Only a step that is under way needs stopping; update() has already stopped the finished ones,
// and later ones have not been started.
void Sequence::stop()
{
    if (_currentStarted && _current < _steps.size()) _steps[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

// Finishes every step whose end has passed, then gives the current one its share. With durations
// 1, 0 and 2, t = 0.5 is time 1.5: the first two get update(1) and stop(), the third gets (1.5 -
// 1) / 2 = 0.25. _current only moves forward within a run, so a smaller t later does not reopen a
// finished step.
void Sequence::update(float t)
{
    if (!_target) return;
    const uint32_t g = generation();
    const bool atEnd = t >= 1.f;
    const double now = static_cast<double>(t) * _duration;
    const double tol = timeTolerance(_duration);
    while (_current < _steps.size()) {
        FiniteTimeAction* s = _steps[_current];
        if (!_currentStarted) {
            _currentStarted = true;
            s->startWithTarget(_target);
            if (g != generation()) return;
        }
        const double start = _starts[_current];
        const double d = s->getDuration();
        // At t = 1 the remaining steps all finish whatever the sums say; before that, the
        // tolerance lets a step end when rounding leaves now just short of its end.
        if (atEnd || now >= start + d - tol) {
            s->update(1.f);
            if (g != generation()) return;
            s->stop();
            ++_current;
            _currentStarted = false;
            continue;
        }
        if (d > 0) s->update(static_cast<float>((now - start) / d));
        return;
    }
}

// --------------------------------------------------------------------- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0;
    for (auto* a : withoutNulls(actions)) {
        _parts.pushBack(a);
        longest = std::max(longest, a->getDuration());
    }
    _finished.assign(_parts.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const { return Spawn::create(clonesOf(_parts)); }

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const uint32_t g = generation();
    _finished.assign(_parts.size(), false);
    for (auto* p : _parts) {
        p->startWithTarget(target);
        if (g != generation()) return;
    }
}

void Spawn::stop()
{
    for (size_t i = 0; i < _parts.size(); ++i)
        if (!_finished[i]) _parts[i]->stop();
    ActionInterval::stop();
}

// Parts share one clock but have their own length: with parts of 1 and 4, t = 0.5 is time 2, so
// the first finishes and the second gets 2 / 4 = 0.5.
void Spawn::update(float t)
{
    if (!_target) return;
    const uint32_t g = generation();
    const bool atEnd = t >= 1.f;
    const double now = static_cast<double>(t) * _duration;
    const double tol = timeTolerance(_duration);
    for (size_t i = 0; i < _parts.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* p = _parts[i];
        const double d = p->getDuration();
        if (atEnd || now >= d - tol) {
            // Marked before the call, so a stop() reached from inside it skips this part, and
            // later updates do not finish it twice.
            _finished[i] = true;
            p->update(1.f);
            if (g != generation()) return;
            p->stop();
        } else if (d > 0) {
            p->update(static_cast<float>(now / d));
            if (g != generation()) return;
        }
    }
}

// -------------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAutoreleased<Repeat>(action, times);
}

// The product is formed in double before narrowing. With times = 0 the duration is 0 and the inner
// action is neither started nor updated.
bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) return false;
    _inner = action;
    _times = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat() = default;

Repeat* Repeat::clone() const { return Repeat::create(_inner->clone(), _times); }

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _round = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop()
{
    // After the last round the inner action is already stopped, and without a target there is
    // nothing to stop.
    if (_round < _times && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

// Each round covers one inner duration: with an inner length of 2 and 3 times, t = 0.75 is time
// 4.5, so two rounds finish and the third gets (4.5 - 4) / 2 = 0.25.
void Repeat::update(float t)
{
    if (!_target) return;
    const uint32_t g = generation();
    const bool atEnd = t >= 1.f;
    const double now = static_cast<double>(t) * _duration;
    const double d = _inner->getDuration();
    const double tol = timeTolerance(_duration);
    while (_round < _times) {
        if (atEnd || now >= (_round + 1) * d - tol) {
            _inner->update(1.f);
            if (g != generation()) return;
            _inner->stop();
            ++_round;
            if (_round < _times) {
                _inner->startWithTarget(_target);
                if (g != generation()) return;
            }
            continue;
        }
        if (d > 0) _inner->update(static_cast<float>((now - _round * d) / d));
        return;
    }
}

// ------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) return false;
    _inner = action;
    return initWithDuration(0);
}

RepeatForever::~RepeatForever() = default;

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(_inner->clone()); }

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

// Passes the frame time to the inner action and starts it again whenever it is done, carrying the
// surplus into the next round.
void RepeatForever::step(float dt)
{
    if (!_target) return;
    // Like any interval action, the first step counts no time; the inner
    // action's own first step does the same.
    if (_firstStep)
        _firstStep = false;
    else if (std::isfinite(dt) && dt > 0)
        _elapsed += dt;
    const uint32_t g = generation();
    _inner->step(dt);
    if (g != generation()) return;
    const double d = _inner->getDuration();
    for (int rounds = 0; _inner->isDone(); ++rounds) {
        // Time run past the end: an inner length of 1 with 1.25 elapsed leaves 0.25 for the next
        // round. It has to be read before the restart begins a new run.
        const double over = std::max(0.0, static_cast<double>(_inner->getElapsed()) - d);
        _inner->stop();
        _inner->startWithTarget(_target);
        if (g != generation()) return;
        // Checked after the restart, so the inner action is left running for the next frame. An
        // inner action of practically no length uses up no time and would otherwise loop to the
        // round limit, so it gets one restart per step.
        if (rounds + 1 >= kMaxRoundsPerStep || d <= timeTolerance(d)) return;
        // The new round begins at the time point where the last one ended:
        // a zero step runs its instant head steps now.
        _inner->continueClock();
        _inner->step(static_cast<float>(over));
        if (g != generation()) return;
    }
}

// --------------------------------------------------------------------- Speed

Speed* Speed::create(ActionInterval* action, float speed)
{
    return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed)
{
    if (!action) return false;
    _inner = action;
    setSpeed(speed);
    return true;
}

Speed::~Speed() = default;

// Copies the speed now in force, which setSpeed() may have changed since creation.
Speed* Speed::clone() const { return Speed::create(_inner->clone(), _speed); }

bool Speed::isDone() const { return _inner->isDone(); }

// Negative, infinite and NaN speeds become 0, which holds the inner action still, since step()
// then scales the frame time to nothing.
void Speed::setSpeed(float speed) { _speed = (std::isfinite(speed) && speed > 0) ? speed : 0.f; }

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop()
{
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    if (!_target) return;
    _inner->step(dt * _speed);
}

}  // namespace engine
