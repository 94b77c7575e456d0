/*
 * Checks printf formats against the types of their arguments and formats text up to a length
 * limit. The check walks the format conversion by conversion and demands one argument of the right
 * kind for each, with none left over. vformat() and formatUnchecked() do no such check, so their
 * callers must pass a format that fits.
 */
#include "engine/StringUtils.h"

#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace StringUtils {
namespace {

static_assert(sizeof(long) == 8 && sizeof(size_t) == 8, "64-bit lengths are l, ll, z, j and t");

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// printf pads out a huge width or precision even when the output is cut.
constexpr int kMaxFieldWidth = 256;

// Reads a width or precision; false when it is larger than kMaxFieldWidth.
bool readFieldWidth(const char*& p)
{
    int value = 0;
    // Stopping at the first value above 256 also prevents overflow: the largest value ever
    // computed is 256 * 10 + 9 = 2569.
    for (; isDigit(*p); ++p)
        if ((value = value * 10 + (*p - '0')) > kMaxFieldWidth) return false;
    return true;
}

// The argument one conversion takes, or false when the conversion is refused.
// `p` points just past the '%'; on return it points past the conversion.
bool readConversion(const char*& p, FormatArg& takes)
{
    while (*p && std::strchr("-+ #0'", *p)) ++p;
    // A '*' would take an extra argument for the width, and '$' would pick arguments by position;
    // the one-by-one matching covers neither.
    if (*p == '*' || !readFieldWidth(p) || *p == '$') return false;
    if (*p == '.') {
        ++p;
        if (*p == '*' || !readFieldWidth(p)) return false;
    }
    enum { None, Short, Long, Wide } length = None;
    if (*p == 'h') {
        length = Short;
        p += p[1] == 'h' ? 2 : 1;
    } else if (*p == 'l' && p[1] == 'l') {
        length = Wide;
        p += 2;
    } else if (*p == 'l') {
        length = Long;
        ++p;
    } else if (*p == 'z' || *p == 'j' || *p == 't') {
        length = Wide;
        ++p;
    }
    const char c = *p;
    // A format that ends inside a conversion is refused here. The strchr calls below rely on it,
    // because strchr also finds the terminating zero.
    if (!c) return false;
    ++p;
    if (std::strchr("diuoxX", c)) {
        // Short lengths need Int as well, since char and short are promoted to int when passed as
        // variable arguments.
        takes = length == Long || length == Wide ? FormatArg::Int64 : FormatArg::Int;
        return true;
    }
    if (std::strchr("fFeEgGaA", c)) {
        takes = FormatArg::Double;
        // "%lf" means the same as "%f"; any other length is refused.
        return length == None || length == Long;
    }
    if (c == 'c' || c == 's' || c == 'p') {
        takes = c == 'c' ? FormatArg::Int : c == 's' ? FormatArg::String : FormatArg::Pointer;
        return length == None;
    }
    return false;  // %n, %L..., unknown letters
}

bool fits(const char* format, const FormatArg* args, size_t count)
{
    if (!format) return false;
    size_t used = 0;
    for (const char* p = format; *p;) {
        if (*p++ != '%') continue;
        // "%%" prints a percent sign and uses no argument.
        if (*p == '%') {
            ++p;
            continue;
        }
        FormatArg takes;
        if (!readConversion(p, takes) || used >= count || args[used] != takes) return false;
        ++used;
    }
    // Surplus arguments fail too: "%d" with two Ints ends with used = 1 and count = 2.
    return used == count;
}

}  // namespace

bool formatFits(const char* format, const FormatArg* args, size_t count)
{
    if (fits(format, args, count)) return true;
    // Logging from here cannot loop back, because logMessage() formats through vformat(), which
    // does not call this check.
    logMessage(LogLevel::Warning, "format \"%s\" does not fit its %zu argument(s); formatted as \"\"",
               format ? format : "(null)", count);
    return false;
}

std::string vformat(size_t maxLength, const char* fmt, va_list args)
{
    if (!fmt) return {};
    // The measuring pass uses up its argument list, so it works on a copy and leaves `args` for
    // the real pass.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // Negative means a formatting error and 0 means empty text; both give an empty string.
    if (needed <= 0) return {};
    size_t n = std::min(static_cast<size_t>(needed), maxLength);
    // One extra byte holds the terminator and is trimmed below. With maxLength 4, "hello" needs 5,
    // so n is 4, the buffer 5 and the result "hell".
    std::string out(n + 1, '\0');
    std::vsnprintf(out.data(), n + 1, fmt, args);
    out.resize(n);
    return out;
}

namespace detail {

std::string formatUnchecked(size_t maxLength, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(maxLength, fmt, args);
    va_end(args);
    return s;
}

}  // namespace detail
}  // namespace StringUtils
}  // namespace engine
