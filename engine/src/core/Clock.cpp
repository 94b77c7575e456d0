/*
 * Supplies four kinds of time, either from the system or from values set by hand. A mutex-guarded
 * flag chooses the source at each read. In manual mode time stands still until advance() moves all
 * four values together or a setter changes one; outside it, those calls are ignored.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <sys/time.h>

namespace engine {

namespace {

// The values are independent: setWallTime(), for example, does not move timeOfDay().
struct ManualClocks {
    std::mutex mutex;
    bool manual = false;
    double monotonic = 0;
    int64_t wallMicros = 1'700'000'000LL * 1'000'000;
    int64_t processorMicros = 0;
    int64_t todMicros = 1'700'000'000LL * 1'000'000;
};

ManualClocks& clocks()
{
    static ManualClocks c;
    return c;
}

}  // namespace

void Clock::setManual(bool manual)
{
    auto& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Switching modes resets nothing, so manual time continues from where it was left.
    c.manual = manual;
}

bool Clock::isManual()
{
    auto& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.manual;
}

void Clock::advance(double seconds)
{
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(seconds > 0)) return;
    auto& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!c.manual) return;
    // Rounds to the nearest microsecond: a step of 1/60 s becomes 16667.
    auto micros = static_cast<int64_t>(seconds * 1e6 + 0.5);
    c.monotonic += seconds;
    c.wallMicros += micros;
    c.processorMicros += micros;
    c.todMicros += micros;
}

void Clock::setWallTime(int64_t seconds)
{
    auto& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.manual) c.wallMicros = seconds * 1'000'000;
}

void Clock::setProcessorTime(int64_t micros)
{
    auto& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.manual) c.processorMicros = micros;
}

void Clock::setTimeOfDay(const TimeOfDay& tod)
{
    auto& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    // 5 s and 250000 µs are stored as 5250000, which timeOfDay() splits back by division and
    // remainder.
    if (c.manual) c.todMicros = tod.seconds * 1'000'000 + tod.micros;
}

double Clock::now()
{
    auto& c = clocks();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (c.manual) return c.monotonic;
    }
    using namespace std::chrono;
    // The steady clock's starting point is arbitrary, so only differences between two readings
    // mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t Clock::wallSeconds()
{
    auto& c = clocks();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (c.manual) return c.wallMicros / 1'000'000;
    }
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t Clock::processorMicros()
{
    auto& c = clocks();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (c.manual) return c.processorMicros;
    }
    // Multiplying before dividing keeps the fractions of a second that integer division would
    // drop.
    return static_cast<int64_t>(std::clock()) * 1'000'000 / CLOCKS_PER_SEC;
}

TimeOfDay Clock::timeOfDay()
{
    auto& c = clocks();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (c.manual) return {c.todMicros / 1'000'000, c.todMicros % 1'000'000};
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<int64_t>(tv.tv_sec), static_cast<int64_t>(tv.tv_usec)};
}

}  // namespace engine
