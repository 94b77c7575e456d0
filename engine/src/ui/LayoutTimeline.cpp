/*
 * Plays keyframed tracks on a node and its named descendants. Starting the action resolves the
 * track names to nodes once; from then on step() advances a clock in seconds, converts it to a
 * frame and hands it to applyFrame(), which samples the tracks and writes the values to the nodes.
 * Tracks and bound nodes are matched by index, so both lists must keep the same order.
 * gotoFrameAndPlay() works before or after the start, because it records the start frame either
 * way.
 */
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Widget.h"

namespace engine {

LayoutTimeline* LayoutTimeline::create(float fps, float lengthFrames, std::vector<Track> tracks)
{
    return createAutoreleased<LayoutTimeline>(fps, lengthFrames, std::move(tracks));
}

bool LayoutTimeline::init(float fps, float lengthFrames, std::vector<Track> tracks)
{
    // Written as negated comparisons so that NaN is refused too; fps is a divisor later, so zero
    // must not pass.
    if (!(fps > 0) || !(lengthFrames >= 0)) return false;
    _fps = fps;
    _length = lengthFrames;
    _tracks = std::move(tracks);
    return true;
}

LayoutTimeline* LayoutTimeline::clone() const
{
    LayoutTimeline* t = create(_fps, _length, _tracks);
    if (t) {
        // The bound nodes and the clock are not carried over, so the copy has to be started on its
        // own target.
        t->_startFrame = _startFrame;
        t->_loop = _loop;
    }
    return t;
}

bool LayoutTimeline::isDone() const
{
    return _done;
}

void LayoutTimeline::gotoFrameAndPlay(float frame, bool loop)
{
    _startFrame = std::clamp(frame, 0.f, _length);
    _loop = loop;
    _done = false;
    _time = _startFrame / _fps;
    if (_target) applyFrame(_startFrame);
}

void LayoutTimeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _bound.clear();
    _boundRaw.clear();
    for (const Track& t : _tracks) {
        Node* n = t.node.empty() ? target : ui::Widget::seekByName(target, t.node);
        // Keep the animated descendants alive while bound; never the target
        // itself (the action manager's entry for it would keep it forever).
        if (n && n != target) _bound.pushBack(n);
        // Null is stored as well when the name is not found, so that index i here stays track i;
        // applyFrame() skips it.
        _boundRaw.push_back(n);
    }
    _done = false;
    _firstStep = true;
    _time = _startFrame / _fps;
    applyFrame(_startFrame);
}

void LayoutTimeline::stop()
{
    _bound.clear();
    _boundRaw.clear();
    Action::stop();
}

void LayoutTimeline::step(float dt)
{
    if (_done || !_target) return;
    // Like every action, the first step counts no time.
    if (_firstStep) dt = 0;
    _firstStep = false;
    _time += std::max(0.f, dt);
    float duration = getDuration();
    if (_loop) {
        // Keeps the overshoot: 2.5 s into a 2 s loop continues at 0.5 s.
        if (duration > 0) _time = std::fmod(_time, duration);
        else _time = 0;
    } else if (_time >= duration - duration * 1e-6f) {
        // The test above ends a millionth of the duration early, so rounding in the summed time
        // cannot cost an extra step; the clock then snaps to the exact end.
        _time = duration;
        _done = true;
    }
    applyFrame(_time * _fps);
}

void LayoutTimeline::update(float t)
{
    applyFrame(std::clamp(t, 0.f, 1.f) * _length);
}

namespace {

float ease(LayoutTimeline::Ease e, float t)
{
    switch (e) {
    case LayoutTimeline::Ease::LINEAR: return t;
    case LayoutTimeline::Ease::IN: return t * t;
    case LayoutTimeline::Ease::OUT: return 1 - (1 - t) * (1 - t);
    // Both halves meet at 0.5; t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case LayoutTimeline::Ease::IN_OUT: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case LayoutTimeline::Ease::STEP: return 0;
    }
    return t;
}

uint8_t byteOf(float v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
}

}  // namespace

void LayoutTimeline::applyFrame(float frame)
{
    for (size_t i = 0; i < _tracks.size() && i < _boundRaw.size(); ++i) {
        Node* n = _boundRaw[i];
        const Track& t = _tracks[i];
        if (!n || t.keys.empty()) continue;
        float v[3];
        // Finds the first key after the frame, so keys must be sorted by frame, and of several
        // keys on one frame the last wins. Between keys at 0 (value 10) and 10 (value 30), frame 5
        // gives 20 with LINEAR and 15 with IN.
        auto next = std::upper_bound(t.keys.begin(), t.keys.end(), frame,
                                     [](float f, const Key& k) { return f < k.frame; });
        if (next == t.keys.begin()) {
            std::copy(std::begin(t.keys.front().value), std::end(t.keys.front().value), v);
        } else if (next == t.keys.end()) {
            std::copy(std::begin(t.keys.back().value), std::end(t.keys.back().value), v);
        } else {
            const Key& a = *(next - 1);
            const Key& b = *next;
            float span = b.frame - a.frame;
            Ease e = t.property == Property::VISIBLE ? Ease::STEP : a.ease;  // shown or not, nothing between
            float k = span > 0 ? ease(e, (frame - a.frame) / span) : 1;
            for (int c = 0; c < 3; ++c) v[c] = a.value[c] + (b.value[c] - a.value[c]) * k;
        }
        switch (t.property) {
        // Keeps the other coordinate, so separate X and Y tracks can drive one node.
        case Property::X: n->setPosition(Vec2(v[0], n->getPositionY())); break;
        case Property::Y: n->setPosition(Vec2(n->getPositionX(), v[0])); break;
        case Property::POSITION: n->setPosition(Vec2(v[0], v[1])); break;
        case Property::SCALE: n->setScale(v[0]); break;
        case Property::SCALE_X: n->setScaleX(v[0]); break;
        case Property::SCALE_Y: n->setScaleY(v[0]); break;
        case Property::ROTATION: n->setRotation(v[0]); break;
        case Property::OPACITY: n->setOpacity(byteOf(v[0])); break;
        case Property::VISIBLE: n->setVisible(v[0] >= 0.5f); break;
        case Property::COLOR: n->setColor(Color3B(byteOf(v[0]), byteOf(v[1]), byteOf(v[2]))); break;
        }
    }
}

}  // namespace engine
