/*
 * Holds the settings as one lazily created object and converts them to and from a JSON object.
 * getInstance() builds the object and hands it to registerAndLoad(). toJson() and fromJson() name
 * the members by the same text ids, so a setting added to one must be added to the other to
 * survive a save and load.
 */
#include "foundation/SettingsStore.h"

#include <cmath>
#include <new>

#include "engine/Log.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "foundation/NumberParse.h"
#include "foundation/TextTable.h"

namespace {

constexpr double kDefaultVolume = 0.5;

SettingsStore* s_instance = nullptr;

float volumeOf(double stored)
{
    // fmax() ignores a NaN operand, so without this test a NaN would come out as 0 instead of the
    // default. Other values are clamped: 1.7 gives 1, -0.2 gives 0.
    if (std::isnan(stored)) return static_cast<float>(kDefaultVolume);
    return narrowToFloat(std::fmin(1.0, std::fmax(0.0, stored)));
}

}  // namespace

SettingsStore* SettingsStore::getInstance()
{
    if (s_instance) return s_instance;
    auto* store = new (std::nothrow) SettingsStore(kStorageKey, false);
    if (!store) {
        engine::logMessage(engine::LogLevel::Error, "SettingsStore: out of memory");
        return nullptr;
    }
    // Set before loading, so a getInstance() call made during the load gets this object instead of
    // creating a second one.
    s_instance = store;
    registerAndLoad(store);
    return s_instance;
}

SettingsStore::SettingsStore(std::string name_, bool useFile_)
    : PersistentStore(std::move(name_), useFile_), stringValue(TextTable::getText(text_default_string))
{
}

std::string SettingsStore::toJson() const
{
    JsonWriter w;
    w.putBool(TextTable::getText(text_settings_music_on), musicOn)
        .putBool(TextTable::getText(text_settings_sound_on), soundOn)
        .putBool(TextTable::getText(text_settings_controls_swapped), controlsSwapped)
        .putBool(TextTable::getText(text_settings_first_run), firstRun)
        .putFloat(TextTable::getText(text_settings_music_volume), musicVolume)
        .putFloat(TextTable::getText(text_settings_sound_volume), soundVolume)
        .putString(TextTable::getText(text_settings_string_value), stringValue);
    return w.output();
}

bool SettingsStore::fromJson(const std::string& json)
{
    rapidjson::Document doc;
    // Returns before the first assignment, so text that does not parse, or whose root is not an
    // object, leaves the fields as they were.
    if (!JsonReader::parse(doc, json) || !doc.IsObject()) return false;
    // A missing member takes its default, not the value the field held.
    musicOn = JsonReader::getBool(doc, TextTable::getText(text_settings_music_on), true);
    soundOn = JsonReader::getBool(doc, TextTable::getText(text_settings_sound_on), true);
    controlsSwapped = JsonReader::getBool(doc, TextTable::getText(text_settings_controls_swapped), false);
    firstRun = JsonReader::getBool(doc, TextTable::getText(text_settings_first_run), true);
    musicVolume = volumeOf(JsonReader::getDouble(doc, TextTable::getText(text_settings_music_volume), kDefaultVolume));
    soundVolume = volumeOf(JsonReader::getDouble(doc, TextTable::getText(text_settings_sound_volume), kDefaultVolume));
    stringValue = JsonReader::getString(doc, TextTable::getText(text_settings_string_value),
                                        TextTable::getText(text_default_string));
    return true;
}
