#pragma once
// The engine's log: printf-style lines with a level, to stderr, from any thread.
// Tests can capture lines with a sink.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Shorthand for an Info line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Lines below the minimum level are dropped (default Info; BILLIARDS_LOG=debug lowers it).
void setLogLevel(LogLevel minimum);

// Every line that passes the level goes to the sink as well as stderr, while one is set.
// Returns the previous sink. The sink is called under the log's lock.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
