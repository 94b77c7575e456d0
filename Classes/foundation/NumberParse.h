#pragma once
// atoi / atof without their undefined corners: leading blanks and a sign are
// allowed, reading stops at the first character that cannot continue the
// number, no number gives 0, and values beyond the result type are clamped.

#include <string>

int parseLeadingInt(const char* text);
double parseLeadingDouble(const char* text);
// The double narrowed to float, clamped to the float range (NaN stays NaN).
float narrowToFloat(double value);

inline int parseLeadingInt(const std::string& text) { return parseLeadingInt(text.c_str()); }
inline double parseLeadingDouble(const std::string& text) { return parseLeadingDouble(text.c_str()); }
