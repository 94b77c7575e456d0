/*
 * Turns progress t into node properties or callback values. Where an action depends on the node's
 * current state, startWithTarget() records it, so it must run before update(). update() then
 * computes from those recorded values rather than from the last frame, so rounding does not build
 * up and t may move back or overshoot. The forms with a fixed end write that value itself at t =
 * 1. clone() rebuilds from the configured values, not from what a run recorded.
 */
#include "engine/Actions.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

// Rounds to the nearest byte, so 0 to 255 at t = 0.5 gives 127.5 and then 128. The clamp matters
// because t or the end value can lie out of range, and converting a value such as -3 to uint8_t
// would wrap to 253.
uint8_t lerpByte(uint8_t from, float to, float t)
{
    const float v = static_cast<float>(from) + (to - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::lround(clampf(v, 0.f, 255.f)));
}

}  // namespace

// ----------------------------------------------------------------- DelayTime

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }
// Nothing to change; the duration alone holds up the steps after it in a Sequence.
void DelayTime::update(float) {}

// -------------------------------------------------------------- MoveBy/To

MoveBy* MoveBy::create(float duration, const Vec2& offset) { return createAutoreleased<MoveBy>(duration, offset); }

bool MoveBy::init(float duration, const Vec2& offset)
{
    _offset = offset;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(_duration, _offset); }

// The start is read here, not in init(), so the offset applies from wherever the node is when the
// run begins, and a second run moves it on again.
void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getPosition();
}

void MoveBy::update(float t)
{
    if (_target) _target->setPosition(_start + _offset * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    _end = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(_duration, _end); }

// Turns the fixed end into an offset for MoveBy::update(): from (10, 0) to (30, 0) gives (20, 0).
// It is worked out on each start, because the start point may differ.
void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    _offset = _end - _start;
}

void MoveTo::update(float t)
{
    if (!_target) return;
    // start + (end - start) can miss the end by a rounding error, so the end is set directly. The
    // test is ==, so a t above 1 still overshoots.
    if (t == 1.f)
        _target->setPosition(_end);
    else
        MoveBy::update(t);
}

// ----------------------------------------------------------- BezierBy/To

namespace {

// Cubic Bezier curve relative to the start: the first point is the origin, so its term drops out.
// At t = 0.5 the weights are 0.375, 0.375 and 0.125.
Vec2 bezier(const BezierConfig& c, float t)
{
    const float u = 1.f - t;
    return c.controlPoint1 * (3 * u * u * t) + c.controlPoint2 * (3 * u * t * t) + c.endPosition * (t * t * t);
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    _config = _offsets = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return BezierBy::create(_duration, _config); }

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getPosition();
    _offsets = _config;
}

void BezierBy::update(float t)
{
    if (!_target) return;
    _target->setPosition(t == 1.f ? _start + _offsets.endPosition : _start + bezier(_offsets, t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierTo>(duration, config);
}

BezierTo* BezierTo::clone() const { return BezierTo::create(_duration, _config); }

// _config holds absolute points here, while BezierBy::update() adds _start to the curve, so
// _offsets gets them relative to the start. _config stays as given for clone() and the next run.
void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    _offsets = {_config.controlPoint1 - _start, _config.controlPoint2 - _start, _config.endPosition - _start};
}

void BezierTo::update(float t)
{
    if (!_target) return;
    if (t == 1.f)
        _target->setPosition(_config.endPosition);
    else
        BezierBy::update(t);
}

// ------------------------------------------------------------- ScaleTo/By

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

// Both pairs take the same arguments: ScaleTo uses them as the end scale, ScaleBy as factors from
// which it works out a new end on each start.
bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endX = _byX = scaleX;
    _endY = _byY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(_duration, _endX, _endY); }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!_target) return;
    if (t == 1.f) {
        _target->setScale(_endX, _endY);
        return;
    }
    _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(_duration, _byX, _byY); }

// A start scale of 2 and a factor of 1.5 give an end of 3. The factors stay in _byX and _byY,
// which clone() must use because _endX and _endY now hold results.
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

// ------------------------------------------------------------ RotateBy/To

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees)
{
    _delta = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(_duration, _delta); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (_target) _target->setRotation(_start + _delta * t);
}

// RotateBy::init() takes the same argument types but sets _delta, so the end angle goes through
// initTo() instead.
RotateTo* RotateTo::create(float duration, float degrees)
{
    return createWith<RotateTo>([&](RotateTo* a) { return a->initTo(duration, degrees); });
}

bool RotateTo::initTo(float duration, float degrees)
{
    _end = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(_duration, _end); }

void RotateTo::startWithTarget(Node* target)
{
    RotateBy::startWithTarget(target);
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes 20; fmod
    // keeps the sign, so both ends need a correction. The result lies above -180 and up to 180, so
    // an exact half turn goes in the positive direction.
    float d = std::fmod(_end - _start, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    _delta = d;
}

void RotateTo::update(float t)
{
    if (!_target) return;
    // The interpolated angle can approach 370 on the way from 350 to 10; the last update sets the
    // requested 10, which is the same direction.
    if (t == 1.f)
        _target->setRotation(_end);
    else
        RotateBy::update(t);
}

// ---------------------------------------------------------------- Fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity)
{
    _to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _to); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target) return;
    _target->setOpacity(t == 1.f ? _to : lerpByte(_from, _to, t));
}

// Fades from the opacity the node has at the start, not from 0, up to 255.
FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration, 255);
}

FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration, 0);
}

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }

// ---------------------------------------------------------------- Blink

Blink* Blink::create(float duration, unsigned times) { return createAutoreleased<Blink>(duration, times); }

bool Blink::init(float duration, unsigned times)
{
    _times = times;
    return initWithDuration(duration);
}

Blink* Blink::clone() const { return Blink::create(_duration, _times); }

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _originalVisible = target->isVisible();
}

// Each blink is one slice of t, flipped in its first half. With _times = 2 a slice is 0.5, so t =
// 0.1 and t = 0.6 show the flipped state and t = 0.3 the original. Both ends restore the original
// visibility, and _times = 0 returns before the division.
void Blink::update(float t)
{
    if (!_target) return;
    if (t >= 1.f || t <= 0.f || _times == 0) {
        _target->setVisible(_originalVisible);
        return;
    }
    const float slice = 1.f / static_cast<float>(_times);
    const float m = std::fmod(t, slice);
    _target->setVisible(m < slice / 2 ? !_originalVisible : _originalVisible);
}

// ---------------------------------------------------------------- Tints

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B(r, g, b)); }

bool TintTo::init(float duration, const Color3B& color)
{
    _to = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target) return;
    if (t == 1.f) {
        _target->setColor(_to);
        return;
    }
    _target->setColor(Color3B(lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db)
{
    return createAutoreleased<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db)
{
    _dr = dr;
    _dg = dg;
    _db = db;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return TintBy::create(_duration, _dr, _dg, _db); }

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getColor();
}

void TintBy::update(float t)
{
    if (!_target) return;
    // The end may lie outside 0 to 255, and the clamp is applied to each result: 200 plus 100 is
    // 250 at t = 0.5 and stays at 255 from t = 0.55 on.
    auto channel = [t](uint8_t from, int16_t by) { return lerpByte(from, static_cast<float>(from) + by, t); };
    _target->setColor(Color3B(channel(_from.r, _dr), channel(_from.g, _dg), channel(_from.b, _db)));
}

// ------------------------------------------------------------- ActionFloat

ActionFloat* ActionFloat::create(float duration, float from, float to, Callback fn)
{
    return createAutoreleased<ActionFloat>(duration, from, to, std::move(fn));
}

bool ActionFloat::init(float duration, float from, float to, Callback fn)
{
    _from = from;
    _to = to;
    _fn = std::move(fn);
    return initWithDuration(duration);
}

ActionFloat* ActionFloat::clone() const { return ActionFloat::create(_duration, _from, _to, _fn); }

// Works without a target, since only the callback is fed.
void ActionFloat::update(float t)
{
    if (_fn) _fn(t == 1.f ? _to : _from + (_to - _from) * t);
}

}  // namespace engine
