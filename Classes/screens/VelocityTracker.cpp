/*
 * Keeps a short queue of timed touch points and derives a velocity from it; the times decide only
 * which points are dropped, never the speed.
 */
#include "screens/VelocityTracker.h"

#include "engine/Clock.h"
#include "engine/Director.h"

using namespace engine;

VelocityTracker::VelocityTracker() : frameInterval(Director::getInstance()->getAnimationInterval()) {}

size_t VelocityTracker::push(const Vec2& point)
{
    const int64_t now = Clock::processorMicros();
    // At 1/60 s the limit is about 33.3 ms: a 40 ms gap empties the queue, a 20 ms gap does not.
    if (!samples.empty() && static_cast<double>(now - samples.back().time) / 1000000.0 > 2.0 * frameInterval)
        samples.clear();
    samples.push_back({point.x, point.y, now});
    while (samples.size() > kMaxSamples) samples.pop_front();
    return samples.size();
}

Vec2 VelocityTracker::getVelocity() const
{
    // Also guards the division by the interval. A single sample skips the loop and gives zero.
    if (samples.empty() || frameInterval <= 0) return Vec2::ZERO;
    Vec2 sum;
    for (size_t k = 1; k < samples.size(); ++k) {
        sum.x += (samples[k].x - samples[k - 1].x) / frameInterval;
        sum.y += (samples[k].y - samples[k - 1].y) / frameInterval;
    }
    const float n = static_cast<float>(samples.size());
    return Vec2(sum.x / n, sum.y / n);
}
