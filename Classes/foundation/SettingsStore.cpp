#include "foundation/SettingsStore.h"

#include <cmath>
#include <new>

#include "engine/Log.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "foundation/NumberParse.h"
#include "foundation/TextTable.h"

namespace {

constexpr int kMusicOn = 738;
constexpr int kSoundOn = 739;
constexpr int kControlsSwapped = 740;
constexpr int kFirstRun = 741;
constexpr int kMusicVolume = 742;
constexpr int kSoundVolume = 743;
constexpr int kStringValue = 744;
constexpr double kDefaultVolume = 0.5;

SettingsStore* s_instance = nullptr;

float volumeOf(double stored)
{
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
    w.putBool(TextTable::getText(kMusicOn), musicOn)
        .putBool(TextTable::getText(kSoundOn), soundOn)
        .putBool(TextTable::getText(kControlsSwapped), controlsSwapped)
        .putBool(TextTable::getText(kFirstRun), firstRun)
        .putFloat(TextTable::getText(kMusicVolume), musicVolume)
        .putFloat(TextTable::getText(kSoundVolume), soundVolume)
        .putString(TextTable::getText(kStringValue), stringValue);
    return w.output();
}

bool SettingsStore::fromJson(const std::string& json)
{
    rapidjson::Document doc;
    if (!JsonReader::parse(doc, json) || !doc.IsObject()) return false;
    // A missing member takes its default, not the value the field held.
    musicOn = JsonReader::getBool(doc, TextTable::getText(kMusicOn), true);
    soundOn = JsonReader::getBool(doc, TextTable::getText(kSoundOn), true);
    controlsSwapped = JsonReader::getBool(doc, TextTable::getText(kControlsSwapped), false);
    firstRun = JsonReader::getBool(doc, TextTable::getText(kFirstRun), true);
    musicVolume = volumeOf(JsonReader::getDouble(doc, TextTable::getText(kMusicVolume), kDefaultVolume));
    soundVolume = volumeOf(JsonReader::getDouble(doc, TextTable::getText(kSoundVolume), kDefaultVolume));
    stringValue = JsonReader::getString(doc, TextTable::getText(kStringValue), TextTable::getText(text_default_string));
    return true;
}
