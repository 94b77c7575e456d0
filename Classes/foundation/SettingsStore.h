#pragma once
// The stored settings. Volumes are kept within 0..1: a stored value outside
// that range is clamped when it is loaded.

#include <string>

#include "foundation/PersistentStore.h"

class SettingsStore : public PersistentStore {
public:
    // Storage key of the settings record.
    static constexpr const char* kStorageKey = "settings_record";

    // The one record, created and loaded on the first call.
    static SettingsStore* getInstance();

    SettingsStore(std::string name, bool useFile);

    std::string toJson() const override;
    bool fromJson(const std::string& json) override;

    bool musicOn = true;
    bool soundOn = true;
    bool controlsSwapped = false;
    bool firstRun = true;
    float musicVolume = 0.5f;
    float soundVolume = 0.5f;
    std::string stringValue;  // text 40 by default; stored and loaded, read by nothing else
};
