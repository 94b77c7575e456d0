#pragma once
// The stored progress: the highest unlocked level and the stars of each level,
// all held encoded in memory (EncodedInt); the stored JSON carries plain ints.
//
// On load a negative highest level reads as 0 and stars are clamped to 0..3;
// a map member that is not an object counts as missing, and an entry whose
// value is not an integer is skipped. With repeated level numbers the first
// entry wins.

#include <map>
#include <string>

#include "foundation/EncodedInt.h"
#include "foundation/PersistentStore.h"

class LevelResultsStore : public PersistentStore {
public:
    // Storage key of the level-results record.
    static constexpr const char* kStorageKey = "level_results_record";
    static constexpr int kMaxStars = 3;

    static LevelResultsStore* getInstance();

    LevelResultsStore(std::string name, bool useFile);

    std::string toJson() const override;
    bool fromJson(const std::string& json) override;

    EncodedInt highestUnlockedLevel;
    // operator[] of a level not held adds an entry holding 0.
    std::map<int, EncodedInt> levelStars;
    std::map<int, EncodedInt> secondLevelMap;  // stored and loaded, read by nothing else
};
