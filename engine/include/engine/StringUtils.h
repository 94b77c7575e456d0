#pragma once
// printf-style formatting into std::string. Output longer than `maxLength`
// bytes is cut there, so a hostile argument cannot grow the result unbounded.

#include <cstdarg>
#include <string>
#include <vector>

namespace engine {
namespace StringUtils {

constexpr size_t kDefaultMaxLength = 64 * 1024;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string formatBounded(size_t maxLength, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
std::string vformat(size_t maxLength, const char* fmt, va_list args);

}  // namespace StringUtils
}  // namespace engine
