#pragma once
// The engine's clocks, injectable so that tests control time.
//
// By default every function reads the real clock of the machine. In manual
// mode (`Clock::setManual(true)`) they read values that only move when a test
// calls `advance` or one of the setters, so a test can step exact frames and
// place the wall clock, the processor clock and the time of day where it wants.
// `advance(s)` moves all four manual clocks by `s` seconds together.
//
// Game code calls these instead of time(), clock() or gettimeofday().
// Every function is safe from any thread.

#include <cstdint>

namespace engine {

struct TimeOfDay {
    int64_t seconds = 0;  // since the epoch
    int64_t micros = 0;   // 0 .. 999999
};

class Clock {
public:
    // Switches between the real clocks and the manual ones. The manual values
    // survive a switch back and forth.
    static void setManual(bool manual);
    static bool isManual();

    // Manual mode only (ignored otherwise); negative steps are ignored.
    static void advance(double seconds);
    static void setWallTime(int64_t seconds);
    static void setProcessorTime(int64_t micros);
    static void setTimeOfDay(const TimeOfDay& tod);

    // Monotonic seconds from an arbitrary start; the frame loop's time base.
    static double now();
    // Whole seconds since the epoch, like time(nullptr).
    static int64_t wallSeconds();
    // Processor time in microseconds, like clock() with CLOCKS_PER_SEC = 1000000.
    static int64_t processorMicros();
    // Like gettimeofday.
    static TimeOfDay timeOfDay();
};

}  // namespace engine
