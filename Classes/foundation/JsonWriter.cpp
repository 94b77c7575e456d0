/*
 * Collects name and value pairs whose texts are finished JSON and joins them into one object text
 * on demand. The typed calls turn their value into text with escape, intText, floatText, boolWord
 * or arrayText, then go through add, the one place that appends a pair and marks the writer dirty.
 * output rebuilds the text only while that mark is set. Code that edits the public pairs directly
 * must set dirty itself, or output keeps returning the old text.
 */
#include "foundation/JsonWriter.h"

#include <cmath>

#include "engine/StringUtils.h"
#include "foundation/TextTable.h"

using engine::StringUtils::formatBounded;

namespace {

// Room for any int, and for any finite float in a sane format.
constexpr size_t kIntTextLimit = 23;
constexpr size_t kFloatTextLimit = 39;

const char* boolWord(bool v) { return TextTable::getText(v ? text_json_true : text_json_false); }

}  // namespace

// Escapes the name here and nowhere else, so callers pass it plain, while valueText must already
// be JSON text. Returning the writer lets calls be chained.
JsonWriter& JsonWriter::add(const std::string& name, std::string valueText)
{
    if (name.empty()) return *this;
    pairs.emplace_back(escape(name), std::move(valueText));
    dirty = true;
    return *this;
}

JsonWriter& JsonWriter::putString(const std::string& name, const std::string& value)
{
    return add(name, escape(value));
}
// Quotes the formatted number, so a reader meets a JSON string where putInt gives a bare number.
JsonWriter& JsonWriter::putIntAsString(const std::string& name, int value)
{
    return add(name, escape(intText(value)));
}
JsonWriter& JsonWriter::putFloatAsString(const std::string& name, float value)
{
    return add(name, escape(floatText(value)));
}
JsonWriter& JsonWriter::putBoolAsString(const std::string& name, bool value)
{
    return add(name, escape(boolWord(value)));
}
JsonWriter& JsonWriter::putRaw(const std::string& name, const std::string& json) { return add(name, json); }
JsonWriter& JsonWriter::putInt(const std::string& name, int value) { return add(name, intText(value)); }
JsonWriter& JsonWriter::putFloat(const std::string& name, float value) { return add(name, floatText(value)); }
JsonWriter& JsonWriter::putBool(const std::string& name, bool value) { return add(name, boolWord(value)); }

JsonWriter& JsonWriter::addObject(const std::string& name, JsonWriter& other)
{
    if (name.empty()) return *this;
    // The text is copied into the value parameter, so clearing or reusing the other writer
    // afterwards leaves this object intact.
    return add(name, other.output());
}

JsonWriter& JsonWriter::putRawArray(const std::string& name, const std::vector<std::string>& json)
{
    return add(name, arrayText(json));
}

JsonWriter& JsonWriter::putStringArray(const std::string& name, const std::vector<std::string>& values)
{
    std::vector<std::string> texts;
    for (const auto& v : values) texts.push_back(escape(v));
    return add(name, arrayText(texts));
}

JsonWriter& JsonWriter::putIntArray(const std::string& name, const std::vector<int>& values)
{
    std::vector<std::string> texts;
    for (int v : values) texts.push_back(intText(v));
    return add(name, arrayText(texts));
}

JsonWriter& JsonWriter::putFloatArray(const std::string& name, const std::vector<float>& values)
{
    std::vector<std::string> texts;
    for (float v : values) texts.push_back(floatText(v));
    return add(name, arrayText(texts));
}

JsonWriter& JsonWriter::putBoolArray(const std::string& name, const std::vector<bool>& values)
{
    std::vector<std::string> texts;
    for (bool v : values) texts.push_back(boolWord(v));
    return add(name, arrayText(texts));
}

// Hands out a reference to the member text: a later rebuild or clear changes what the caller sees,
// so copy the result to keep it.
const std::string& JsonWriter::output()
{
    if (dirty) build();
    return text;
}

JsonWriter& JsonWriter::clear()
{
    pairs.clear();
    text.clear();
    dirty = true;
    return *this;
}

void JsonWriter::build()
{
    text.clear();
    text += TextTable::getText(text_json_object_open);
    for (size_t i = 0; i < pairs.size(); ++i) {
        text += pairs[i].first;
        text += TextTable::getText(text_json_name_separator);
        text += pairs[i].second;
        // No separator follows the last pair, since JSON forbids a trailing comma; with three
        // pairs it is added after indexes 0 and 1.
        if (i + 1 < pairs.size()) text += TextTable::getText(text_json_member_separator);
    }
    text += TextTable::getText(text_json_object_close);
    dirty = false;
}

std::string JsonWriter::escape(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"': out += TextTable::getText(text_json_escaped_quote); break;
        case '\\': out += TextTable::getText(text_json_escaped_backslash); break;
        case '/': out += TextTable::getText(text_json_escaped_slash); break;
        case '\b': out += TextTable::getText(text_json_escaped_backspace); break;
        case '\f': out += TextTable::getText(text_json_escaped_form_feed); break;
        case '\n': out += TextTable::getText(text_json_escaped_newline); break;
        case '\r': out += TextTable::getText(text_json_escaped_return); break;
        case '\t': out += TextTable::getText(text_json_escaped_tab); break;
        default:
            // JSON allows no raw control character in a string: such a text
            // would make the whole record unreadable.
            if (static_cast<unsigned char>(c) < 0x20)
                out += formatBounded(6, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            else
                out += c;
            break;
        }
    }
    out += '"';
    return out;
}

// Joins the element texts as they are, so strings must be escaped first, as putStringArray does.
// An empty list gives just the opening and closing texts.
std::string JsonWriter::arrayText(const std::vector<std::string>& valueTexts)
{
    std::string out = TextTable::getText(text_json_array_open);
    for (size_t i = 0; i < valueTexts.size(); ++i) {
        if (i > 0) out += TextTable::getText(text_json_member_separator);
        out += valueTexts[i];
    }
    out += TextTable::getText(text_json_array_close);
    return out;
}

std::string JsonWriter::intText(int value)
{
    return formatBounded(kIntTextLimit, TextTable::getText(text_int_format), value);
}

std::string JsonWriter::floatText(float value)
{
    // Infinity and NaN are replaced before formatting, because printf-style output for them is a
    // word that JSON does not accept as a number.
    double d = std::isfinite(value) ? static_cast<double>(value) : 0.0;
    return formatBounded(kFloatTextLimit, TextTable::getText(text_json_double_format), d);
}
