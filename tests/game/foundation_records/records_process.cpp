// records_process first|second WRITABLE_DIR: one launch of the game's stored
// records. Exits 0 when every check holds.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "foundation/GameUtils.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"

namespace {

int failures = 0;

// Counts a failure and carries on, so one launch reports all its broken checks. main turns the
// count into exit code 1; 2 is kept for wrong usage.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "records_process: FAILED: %s\n", what);
        ++failures;
    }
}

}  // namespace

// The two launches share a directory but no memory. The first must find no records, checks the
// defaults, then changes and saves them. What the second sees can therefore only have come from
// storage, and it has to run after the first.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: records_process first|second WRITABLE_DIR\n");
        return 2;
    }
    const bool first = std::strcmp(argv[1], "first") == 0;
    auto* files = engine::FileUtils::getInstance();
    files->createDirectory(argv[2]);
    // Set before the stores are first asked for, so that they work in the given directory.
    files->setWritablePath(argv[2]);
    files->setResourceRoot(BILLIARDS_RESOURCES);
    files->setSearchPaths({BILLIARDS_RESOURCES});
    // The result is dropped; the call is made to load the table.
    TextTable::getText(text_first);

    SettingsStore* settings = SettingsStore::getInstance();
    LevelResultsStore* results = LevelResultsStore::getInstance();
    if (first) {
        check(!engine::KeyValueStore::getInstance()->hasKey(SettingsStore::kStorageKey), "nothing stored yet");
        check(settings->firstRun && settings->musicOn && settings->musicVolume == 0.5f, "first-run settings");
        check(results->highestUnlockedLevel.get() == 0 && results->levelStars.empty(), "first-run results");
        settings->firstRun = false;
        // Differs from the default of 0.5, so a value that was not stored shows up. 0.25 is exact
        // in binary, which lets the second launch compare with ==.
        settings->musicVolume = 0.25f;
        settings->controlsSwapped = true;
        // The fields above are assigned directly, so the flag is raised by hand before saving.
        settings->dirty = true;
        results->highestUnlockedLevel.set(3);
        results->levelStars[0].set(3);
        results->levelStars[1].set(2);
        results->dirty = true;
        GameUtils::saveAllRecords();
        // Returning from main is the orderly exit: the save jobs are waited for there.
    } else {
        check(!settings->firstRun, "firstRun cleared by the first launch");
        check(settings->musicVolume == 0.25f, "music volume");
        check(settings->controlsSwapped, "controls swapped");
        check(settings->soundOn && settings->soundVolume == 0.5f, "untouched settings");
        check(results->highestUnlockedLevel.get() == 3, "highest unlocked level");
        check(results->levelStars.size() == 2 && results->levelStars[0].get() == 3 &&
                  results->levelStars[1].get() == 2,
              "stars");
    }
    return failures == 0 ? 0 : 1;
}
