/*
 * Holds the shared state of play and the random generator behind generated levels. Each draw
 * advances g_randomSeed, so a sequence repeats only if the seed and the order of calls are the
 * same.
 */
#include "foundation/GameUtils.h"

#include "foundation/PersistentStore.h"

TableSpec GameUtils::g_tableSpec = GameUtils::getTableSpec(1);
TableSpecKey GameUtils::g_tableSpecKey = 0;
GameType GameUtils::g_gameType = 0;
SkillLevel GameUtils::g_skillLevel = 1;
EncodedInt GameUtils::g_currentLevel;
int GameUtils::g_mapFocusLevel = -1;
int GameUtils::g_selectedCueIndex = 2;
int32_t GameUtils::g_randomSeed = 1;
bool GameUtils::g_appStarted = false;
ShotRecord GameUtils::g_shotRecord;

TableSpec GameUtils::getTableSpec(TableSpecKey) { return TableSpec{}; }

void GameUtils::setTableSpec(TableSpecKey key)
{
    g_tableSpecKey = key;
    g_tableSpec = getTableSpec(key);
}

void GameUtils::saveAllRecords() { PersistentStore::saveAll(); }

void GameUtils::setRandomSeed(int seed) { g_randomSeed = seed; }

int GameUtils::nextRandom()
{
    // Unsigned arithmetic makes the overflow wrap, where signed overflow would be undefined. Seed
    // 1 gives state 2745024 and returns 41.
    uint32_t state = static_cast<uint32_t>(g_randomSeed) * 214013u + 2531011u;
    g_randomSeed = static_cast<int32_t>(state);
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

int GameUtils::randomInRange(int low, int high)
{
    // Drawn even when low equals high, so each call uses exactly one number.
    int r = nextRandom();
    // 32-bit wrap-around, as the generated levels were made with.
    int32_t n = static_cast<int32_t>(static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u);
    // A zero n would divide by zero. For 5 to 10 and r 41, n is 6, the offset 5 and the result 10.
    int32_t offset = n == 0 ? r : r % n;
    return static_cast<int32_t>(static_cast<uint32_t>(low) + static_cast<uint32_t>(offset));
}
