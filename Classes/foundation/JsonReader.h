#pragma once
// Lenient reads of one member of a parsed JSON object.
//
// A missing member gives the default. A member of another type is converted:
//   member holds   getString        getInt             getDouble   getBool
//   null           text 506         0                  0.0         false
//   false / true   text 507 / 508   0 / 1              0.0 / 1.0   false / true
//   object / array text 509 / 510   0                  0.0         true
//   string         the string       atoi of it         atof of it  atoi != 0
//   int number     "%d" (text 20)   the number         the number  != 0
//   other number   "%.17g"          truncated toward   the number  != 0
//                                   zero, clamped
// Names match by length and bytes; with repeated names the first one counts.
// Called on a value that is not an object, every read gives its default and
// hasMember is false. The value is never changed.

#include <rapidjson/document.h>

#include <functional>
#include <string>

class JsonReader {
public:
    using Value = rapidjson::Value;

    static bool hasMember(const Value& object, const char* name);
    static std::string getString(const Value& object, const char* name, const std::string& defaultValue);
    static int getInt(const Value& object, const char* name, int defaultValue);
    static double getDouble(const Value& object, const char* name, double defaultValue);
    static bool getBool(const Value& object, const char* name, bool defaultValue);

    // Calls fn on each element of an array in order; false when `array` is not one.
    static bool forEach(const Value& array, const std::function<void(const Value&)>& fn);
    // The same on the member `name` of an object; false when it is missing or not an array.
    static bool forEach(const Value& object, const char* name, const std::function<void(const Value&)>& fn);

    // The first member of that name, or null.
    static const Value* findMember(const Value& object, const char* name);

    // Parses a stored or downloaded text: iterative (deep nesting cannot
    // exhaust the stack); false on a parse error.
    static bool parse(rapidjson::Document& doc, const std::string& text);
};
