/*
 * Writes levelled messages to stderr and to an optional sink. Both public log functions go through
 * emit(), which formats first and then, under one mutex, filters, prints and calls the sink, so
 * lines from different threads do not mix. The same mutex guards changes of level and sink.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/StringUtils.h"

namespace engine {
namespace {

std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}

// The match is exact and case-sensitive; an unset variable or any other value gives Info.
LogLevel initialLevel()
{
    const char* env = std::getenv("BILLIARDS_LOG");
    if (env && std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (env && std::strcmp(env, "warning") == 0) return LogLevel::Warning;
    if (env && std::strcmp(env, "error") == 0) return LogLevel::Error;
    return LogLevel::Info;
}

LogLevel g_minimum = initialLevel();
LogSink g_sink;

const char* levelName(LogLevel l)
{
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void emit(LogLevel level, const char* format, va_list args)
{
    // Formatted outside the lock; text beyond 4096 bytes is cut off.
    std::string line = StringUtils::vformat(4096, format, args);
    std::lock_guard<std::mutex> lock(logMutex());
    if (level < g_minimum) return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    // The mutex is still held, so a sink that logs or changes the level or sink would block on
    // itself.
    if (g_sink) g_sink(level, line);
}

}  // namespace

void logMessage(LogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(level, format, args);
    va_end(args);
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(LogLevel::Info, format, args);
    va_end(args);
}

void setLogLevel(LogLevel minimum)
{
    std::lock_guard<std::mutex> lock(logMutex());
    g_minimum = minimum;
}

// Returns the previous sink so that the caller can put it back later.
LogSink setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

}  // namespace engine
