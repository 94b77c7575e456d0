/*
 * Reads leading numbers with the C library and tests ranges before narrowing, because casting an
 * out-of-range floating value is undefined and an integer that does not fit would change its
 * value.
 */
#include "foundation/NumberParse.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

int parseLeadingInt(const char* text)
{
    if (!text) return 0;
    long long v = std::strtoll(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double parseLeadingDouble(const char* text)
{
    if (!text) return 0.0;
    return std::strtod(text, nullptr);
}

float narrowToFloat(double value)
{
    if (std::isnan(value)) return static_cast<float>(value);
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}
