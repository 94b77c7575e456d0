/*
 * Reads single members of a parsed JSON object and converts whatever type it finds to the one
 * asked for. The typed reads all start at findMember, return the caller's default when it gives
 * null, and then test the value's type from case to case until one fits. parse fills the document
 * that such reads work on, and forEach walks arrays.
 */
#include "foundation/JsonReader.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/StringUtils.h"
#include "foundation/NumberParse.h"
#include "foundation/TextTable.h"

using engine::StringUtils::formatBounded;

namespace {

// Casting a double outside int's range is undefined in C++, so the bounds are tested first; NaN
// fails every comparison and needs its own test. 3.9 gives 3, -3.9 gives -3 and 1e12 gives
// INT_MAX.
int truncateToInt(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

}  // namespace

// The pointer leads into the object itself, so it is good only while the document lives and is
// unchanged.
const JsonReader::Value* JsonReader::findMember(const Value& object, const char* name)
{
    if (!object.IsObject() || !name) return nullptr;
    size_t length = std::strlen(name);
    for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
        if (!m->name.IsString()) continue;
        if (m->name.GetStringLength() == length && std::memcmp(m->name.GetString(), name, length) == 0)
            return &m->value;
    }
    return nullptr;
}

bool JsonReader::hasMember(const Value& object, const char* name) { return findMember(object, name) != nullptr; }

std::string JsonReader::getString(const Value& object, const char* name, const std::string& defaultValue)
{
    const Value* v = findMember(object, name);
    if (!v) return defaultValue;
    // Passing the length keeps any zero bytes inside the string.
    if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
    if (v->IsNull()) return TextTable::getText(text_json_read_null);
    if (v->IsFalse()) return TextTable::getText(text_json_read_false);
    if (v->IsTrue()) return TextTable::getText(text_json_read_true);
    if (v->IsObject()) return TextTable::getText(text_json_read_object);
    if (v->IsArray()) return TextTable::getText(text_json_read_array);
    if (v->IsInt()) return formatBounded(23, TextTable::getText(text_int_format), v->GetInt());
    // Also reached by integers too big for int. Seventeen digits preserve a double exactly, so 0.1
    // reads as 0.10000000000000001.
    return formatBounded(32, "%.17g", v->GetDouble());
}

int JsonReader::getInt(const Value& object, const char* name, int defaultValue)
{
    const Value* v = findMember(object, name);
    if (!v) return defaultValue;
    if (v->IsInt()) return v->GetInt();
    if (v->IsNumber()) return truncateToInt(v->GetDouble());
    if (v->IsString()) return parseLeadingInt(v->GetString());
    if (v->IsTrue()) return 1;
    return 0;
}

double JsonReader::getDouble(const Value& object, const char* name, double defaultValue)
{
    const Value* v = findMember(object, name);
    if (!v) return defaultValue;
    if (v->IsNumber()) return v->GetDouble();
    if (v->IsString()) return parseLeadingDouble(v->GetString());
    if (v->IsTrue()) return 1.0;
    return 0.0;
}

bool JsonReader::getBool(const Value& object, const char* name, bool defaultValue)
{
    const Value* v = findMember(object, name);
    if (!v) return defaultValue;
    if (v->IsBool()) return v->GetBool();
    if (v->IsNull()) return false;
    if (v->IsObject() || v->IsArray()) return true;
    // Text counts by its leading number, so the string "true" reads as false and "1" as true.
    if (v->IsString()) return parseLeadingInt(v->GetString()) != 0;
    if (v->IsInt()) return v->GetInt() != 0;
    // Only numbers that aren't ints get here: 0.5 is true, although getInt reads it as 0.
    return v->GetDouble() != 0.0;
}

bool JsonReader::forEach(const Value& array, const std::function<void(const Value&)>& fn)
{
    if (!array.IsArray()) return false;
    for (const auto& element : array.GetArray()) fn(element);
    return true;
}

bool JsonReader::forEach(const Value& object, const char* name, const std::function<void(const Value&)>& fn)
{
    const Value* v = findMember(object, name);
    if (!v || !v->IsArray()) return false;
    return forEach(*v, fn);
}

bool JsonReader::parse(rapidjson::Document& doc, const std::string& text)
{
    // The document copies its strings, so the text may go afterwards.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    return !doc.HasParseError();
}
