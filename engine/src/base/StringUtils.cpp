#include "engine/StringUtils.h"

#include <cstdio>

namespace engine {
namespace StringUtils {

std::string vformat(size_t maxLength, const char* fmt, va_list args)
{
    if (!fmt) return {};
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (needed <= 0) return {};
    size_t n = std::min(static_cast<size_t>(needed), maxLength);
    std::string out(n + 1, '\0');
    std::vsnprintf(out.data(), n + 1, fmt, args);
    out.resize(n);
    return out;
}

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(kDefaultMaxLength, fmt, args);
    va_end(args);
    return s;
}

std::string formatBounded(size_t maxLength, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(maxLength, fmt, args);
    va_end(args);
    return s;
}

}  // namespace StringUtils
}  // namespace engine
