#pragma once
// printf-style formatting into std::string, safe for formats that come from
// data files (the text table):
//   - Before anything is formatted, every conversion is checked against the
//     type of the argument it takes: d i u o x X c take an integer (with l,
//     ll, z, j or t for a 64-bit one, none, h or hh for the others), f F e E
//     g G a A a float or double, s a string (const char* or std::string), p
//     a pointer; "%%" takes none. There must be exactly one argument per
//     conversion. Refused outright: %n, '*' widths and precisions, widths
//     and precisions over 256 (printf would pad them out however the output
//     is cut), numbered arguments ("%1$d"), the L length, wide strings and
//     characters.
//   - A format that does not fit its arguments gives "" and a logged line.
//   - Output longer than `maxLength` bytes is cut there, so a hostile
//     argument cannot grow the result unbounded.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {
namespace StringUtils {

constexpr size_t kDefaultMaxLength = 64 * 1024;

// What one argument is to a conversion.
enum class FormatArg : uint8_t { Int, Int64, Double, String, Pointer };

// True when `format` takes exactly these arguments, in this order (rules above).
bool formatFits(const char* format, const FormatArg* args, size_t count);

// printf itself, unchecked: for callers whose format the compiler checks.
std::string vformat(size_t maxLength, const char* fmt, va_list args);

namespace detail {

template <class T>
constexpr FormatArg formatArgOf()
{
    using U = std::remove_cv_t<std::decay_t<T>>;
    static_assert(!std::is_same_v<U, long double>, "long double is not formatted");
    if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
        return FormatArg::String;
    else if constexpr (std::is_integral_v<U>)
        return sizeof(U) <= sizeof(int) ? FormatArg::Int : FormatArg::Int64;
    else if constexpr (std::is_floating_point_v<U>)
        return FormatArg::Double;
    else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>)
        return FormatArg::Pointer;
    else
        static_assert(std::is_pointer_v<U>, "only numbers, strings and pointers are formatted");
}

inline const char* passed(const std::string& s) { return s.c_str(); }
template <class T>
T passed(T value)
{
    return value;
}

std::string formatUnchecked(size_t maxLength, const char* fmt, ...);

}  // namespace detail

template <class... Args>
std::string formatBounded(size_t maxLength, const char* fmt, const Args&... args)
{
    static constexpr FormatArg kinds[] = {detail::formatArgOf<Args>()..., FormatArg::Int};
    if (!formatFits(fmt, kinds, sizeof...(Args))) return {};
    return detail::formatUnchecked(maxLength, fmt, detail::passed(args)...);
}

template <class... Args>
std::string format(const char* fmt, const Args&... args)
{
    return formatBounded(kDefaultMaxLength, fmt, args...);
}

}  // namespace StringUtils
}  // namespace engine
