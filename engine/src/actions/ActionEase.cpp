/*
 * Bends the timing of a wrapped interval action without changing what it animates. The curves in
 * the easing namespace are stateless functions from a time fraction to a progress fraction.
 * ActionEase runs the clock inherited from ActionInterval over the wrapped action's duration, and
 * each update passes the curved fraction straight to the inner update, so the inner action's own
 * step is not used. The macros at the end tie one curve to each concrete class.
 */
#include "engine/ActionEase.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {

namespace easing {

namespace {
// Sets how far the back curves overshoot: backIn dips to about -0.1 near t = 0.42, and backOut
// mirrors that to about 1.1.
constexpr float kBack = 1.70158f;
}  // namespace

float linear(float t) { return t; }

float powerIn(float t, float rate) { return std::pow(t, rate); }

// Inverse of powerIn for the same rate: rate 2 turns 0.25 into 0.5. Rate 0 has no inverse
// exponent, so it returns the end value instead of dividing.
float powerOut(float t, float rate) { return rate == 0 ? 1.f : std::pow(t, 1.f / rate); }

float powerInOut(float t, float rate)
{
    // Doubling t lets each half run a full curve at half height, meeting at 0.5. With rate 2, t =
    // 0.25 gives 0.125 and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t) { return 1.f - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.f); }

float quadIn(float t) { return t * t; }
float quadOut(float t) { return 1.f - (1.f - t) * (1.f - t); }
float quadInOut(float t)
{
    if (t < 0.5f) return 2 * t * t;
    const float u = 2.f - 2 * t;
    return 1.f - u * u / 2;
}

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t)
{
    const float u = 1.f - t;
    return 1.f - u * u * u;
}
float cubicInOut(float t)
{
    if (t < 0.5f) return 4 * t * t * t;
    const float u = 2.f - 2 * t;
    return 1.f - u * u * u / 2;
}

// The bare power is 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float exponentialIn(float t) { return t <= 0 ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }
float exponentialOut(float t) { return t >= 1 ? 1.f : 1.f - std::pow(2.f, -10.f * t); }
float exponentialInOut(float t)
{
    if (t <= 0) return 0.f;
    if (t >= 1) return 1.f;
    if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
    return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
}

float backIn(float t) { return t * t * ((kBack + 1) * t - kBack); }
float backOut(float t)
{
    const float u = t - 1.f;
    return u * u * ((kBack + 1) * u + kBack) + 1.f;
}
float backInOut(float t)
{
    // Each half is scaled by 0.5, which would also halve the overshoot; the larger factor keeps it
    // near 0.1.
    const float s = kBack * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1.f;
}

float elasticIn(float t, float period)
{
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    // A quarter-period shift puts the sine at -1 when u = 0, so the negated product arrives at
    // exactly 1. The period is a divisor and must not be 0.
    const float s = period / 4;
    const float u = t - 1.f;
    return -std::pow(2.f, 10.f * u) * std::sin((u - s) * 2 * kPi / period);
}

float elasticOut(float t, float period)
{
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    const float s = period / 4;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2 * kPi / period) + 1.f;
}

float elasticInOut(float t, float period)
{
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    const float s = period / 4;
    const float u = 2 * t - 1.f;
    if (u < 0) return -0.5f * std::pow(2.f, 10.f * u) * std::sin((u - s) * 2 * kPi / period);
    return std::pow(2.f, -10.f * u) * std::sin((u - s) * 2 * kPi / period) * 0.5f + 1.f;
}

float bounceOut(float t)
{
    // Four arcs of one parabola, each touching 1 where it meets the next. The added constants lift
    // the later arcs, making the dips shallower: 0.75, 0.9375, 0.984375. For example, t = 0.5
    // falls in the second arc and gives 0.765625.
    if (t >= 1) return 1.f;
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.f - bounceOut(1.f - t); }

float bounceInOut(float t)
{
    if (t < 0.5f) return bounceIn(2 * t) / 2;
    return bounceOut(2 * t - 1.f) / 2 + 0.5f;
}

}  // namespace easing

// ---------------------------------------------------------------- ActionEase

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action) return false;
    _inner = action;
    // The duration is read once here, so a later change to the inner action's duration does not
    // reach this clock.
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() = default;

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The inner action needs its own start to take the target and record its starting values
    // before the first update.
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // Exact ends whatever the curve's rounding, so eased actions land on
    // their end values.
    const float e = (t == 0.f || t == 1.f) ? t : ease(t);
    // Back and elastic curves can pass values below 0 or above 1, so the inner update must
    // extrapolate rather than assume a 0 to 1 range.
    _inner->update(e);
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    _rate = rate;
    return ActionEase::initWithAction(action);
}

// Zero, negative and NaN periods all fail the comparison and become 0.3, which protects the
// division in the elastic curves.
void EaseElastic::setPeriod(float period) { _period = period > 0 ? period : 0.3f; }

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    setPeriod(period);
    return ActionEase::initWithAction(action);
}

namespace {

// The argument pack is empty for fixed curves and carries the rate or period otherwise, selecting
// the matching initWithAction.
template <class T, class... Args>
T* makeEase(ActionInterval* action, Args... args)
{
    return createWith<T>([&](T* e) { return e->initWithAction(action, args...); });
}

}  // namespace

// Cloning the inner action as well gives each copy separate running state.
#define ENGINE_EASE_RATE_IMPL(Name, curve)                                                                \
    Name* Name::create(ActionInterval* action, float rate) { return makeEase<Name>(action, rate); }       \
    Name* Name::clone() const { return Name::create(_inner->clone(), _rate); }                            \
    float Name::ease(float t) const { return easing::curve(t, _rate); }

#define ENGINE_EASE_IMPL(Name, curve)                                                                     \
    Name* Name::create(ActionInterval* action) { return makeEase<Name>(action); }                         \
    Name* Name::clone() const { return Name::create(_inner->clone()); }                                   \
    float Name::ease(float t) const { return easing::curve(t); }

#define ENGINE_EASE_ELASTIC_IMPL(Name, curve)                                                             \
    Name* Name::create(ActionInterval* action, float period)                                              \
    {                                                                                                     \
        return makeEase<Name>(action, period > 0 ? period : DEFAULT_PERIOD);                              \
    }                                                                                                     \
    Name* Name::clone() const { return Name::create(_inner->clone(), _period); }                          \
    float Name::ease(float t) const { return easing::curve(t, _period); }

// The macro must match the class's stored parameter: _rate, none, or _period.
ENGINE_EASE_RATE_IMPL(EaseIn, powerIn)
ENGINE_EASE_RATE_IMPL(EaseOut, powerOut)
ENGINE_EASE_RATE_IMPL(EaseInOut, powerInOut)

ENGINE_EASE_IMPL(EaseSineIn, sineIn)
ENGINE_EASE_IMPL(EaseSineOut, sineOut)
ENGINE_EASE_IMPL(EaseSineInOut, sineInOut)
ENGINE_EASE_IMPL(EaseQuadIn, quadIn)
ENGINE_EASE_IMPL(EaseQuadOut, quadOut)
ENGINE_EASE_IMPL(EaseQuadInOut, quadInOut)
ENGINE_EASE_IMPL(EaseCubicIn, cubicIn)
ENGINE_EASE_IMPL(EaseCubicOut, cubicOut)
ENGINE_EASE_IMPL(EaseCubicInOut, cubicInOut)
ENGINE_EASE_IMPL(EaseExponentialIn, exponentialIn)
ENGINE_EASE_IMPL(EaseExponentialOut, exponentialOut)
ENGINE_EASE_IMPL(EaseExponentialInOut, exponentialInOut)
ENGINE_EASE_IMPL(EaseBackIn, backIn)
ENGINE_EASE_IMPL(EaseBackOut, backOut)
ENGINE_EASE_IMPL(EaseBackInOut, backInOut)
ENGINE_EASE_IMPL(EaseBounceIn, bounceIn)
ENGINE_EASE_IMPL(EaseBounceOut, bounceOut)
ENGINE_EASE_IMPL(EaseBounceInOut, bounceInOut)

ENGINE_EASE_ELASTIC_IMPL(EaseElasticIn, elasticIn)
ENGINE_EASE_ELASTIC_IMPL(EaseElasticOut, elasticOut)
ENGINE_EASE_ELASTIC_IMPL(EaseElasticInOut, elasticInOut)

}  // namespace engine
