#pragma once
// Builds the text of one JSON object, member by member.
//
// Every adding call takes the member name and the value; an empty name adds
// nothing. Members keep the order of the calls and repeated names stay
// repeated. All punctuation, the words true/false, the escapes and the number
// formats are texts of the text table (404, 407, 490-504, 20), so the output
// is exactly what the table says. Numbers are formatted bounded; a float that
// is not finite (no JSON number can hold it) is written as 0.

#include <string>
#include <utility>
#include <vector>

class JsonWriter {
public:
    JsonWriter& putString(const std::string& name, const std::string& value);
    JsonWriter& putIntAsString(const std::string& name, int value);
    JsonWriter& putFloatAsString(const std::string& name, float value);
    JsonWriter& putBoolAsString(const std::string& name, bool value);
    // `json` must already be valid JSON.
    JsonWriter& putRaw(const std::string& name, const std::string& json);
    JsonWriter& putInt(const std::string& name, int value);
    JsonWriter& putFloat(const std::string& name, float value);
    JsonWriter& putBool(const std::string& name, bool value);
    // The other writer's output as it is now; later changes to it do not follow.
    JsonWriter& addObject(const std::string& name, JsonWriter& other);
    JsonWriter& putRawArray(const std::string& name, const std::vector<std::string>& json);
    JsonWriter& putStringArray(const std::string& name, const std::vector<std::string>& values);
    JsonWriter& putIntArray(const std::string& name, const std::vector<int>& values);
    JsonWriter& putFloatArray(const std::string& name, const std::vector<float>& values);
    JsonWriter& putBoolArray(const std::string& name, const std::vector<bool>& values);

    // The object text; built again only after a change.
    const std::string& output();
    // Removes every member; the next output is an empty object.
    JsonWriter& clear();

    // The quoted JSON form of a text: ", \, / and the control characters
    // \b \f \n \r \t escaped by the table's texts, other control characters
    // as \u00XX; every other byte (UTF-8 included) copied as it is.
    static std::string escape(const std::string& text);
    static std::string arrayText(const std::vector<std::string>& valueTexts);
    static std::string intText(int value);
    static std::string floatText(float value);

    bool dirty = true;
    std::string text;
    std::vector<std::pair<std::string, std::string>> pairs;

private:
    JsonWriter& add(const std::string& name, std::string valueText);
    void build();
};
