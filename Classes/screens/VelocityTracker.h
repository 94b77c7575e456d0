#pragma once
// VelocityTracker: the speed of a drag from its last few touch samples.
//
// push() time-stamps each sample with the processor clock (engine::Clock,
// microseconds like clock()). A gap of more than two frame intervals since
// the newest sample drops the older ones, so a drag that paused flings with
// the speed of its last moves only. At most five samples are kept.
//
// getVelocity() treats the samples as one frame interval apart: the sum of
// the steps between consecutive samples over the interval, divided by the
// number of samples (samples 0, 10, 20, 30, 40 px give 480 px/s at 1/60 s).

#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/Math.h"

class VelocityTracker {
public:
    static constexpr size_t kMaxSamples = 5;

    struct Sample {
        float x = 0;
        float y = 0;
        int64_t time = 0;  // processor microseconds
    };

    // Reads the engine's animation interval.
    VelocityTracker();

    // Returns the number of samples held.
    size_t push(const engine::Vec2& point);
    void clear() { samples.clear(); }
    engine::Vec2 getVelocity() const;

    std::deque<Sample> samples;
    float frameInterval;
};
