/*
 * Checks the settings and level results records, from their JSON texts to what ends up in the
 * key-value store. A record turns its fields into text and back; saving hands that text to a
 * background job, so tests wait for the jobs before they look at the store. The dirty flag, set by
 * whoever changes a field, decides what a save of all records writes. The shared records and their
 * registry last for the whole process, so one test uses them and the others build their own
 * objects.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TextOverride.h"
#include "engine/KeyValueStore.h"
#include "engine/Ref.h"
#include "foundation/GameUtils.h"
#include "foundation/JsonReader.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/Save.h"
#include "foundation/SettingsStore.h"

using namespace engine;

namespace {

KeyValueStore* kv() { return KeyValueStore::getInstance(); }

void expectSettingsDefaults(const SettingsStore& s)
{
    EXPECT_TRUE(s.musicOn);
    EXPECT_TRUE(s.soundOn);
    EXPECT_FALSE(s.controlsSwapped);
    EXPECT_TRUE(s.firstRun);
    EXPECT_EQ(s.musicVolume, 0.5f);
    EXPECT_EQ(s.soundVolume, 0.5f);
    EXPECT_EQ(s.stringValue, "");
}

}  // namespace

// The only test that uses the shared records: they exist once per process.
TEST(StoredRecords, FirstRunThenOnlyChangedRecordsAreWritten)
{
    // The first call creates and registers the record, so the order of these two calls is the
    // order expected in the registry below.
    SettingsStore* settings = SettingsStore::getInstance();
    LevelResultsStore* results = LevelResultsStore::getInstance();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(results, nullptr);
    // The pointers stay in use after the pool is cleared, so the registry must hold its own
    // reference to each record.
    AutoreleasePool::getInstance()->clear();  // the registry keeps them alive
    EXPECT_EQ(SettingsStore::getInstance(), settings);
    ASSERT_EQ(g_persistentStores.size(), 2u);
    EXPECT_EQ(g_persistentStores[0], settings);
    EXPECT_EQ(g_persistentStores[1], results);

    expectSettingsDefaults(*settings);
    EXPECT_FALSE(settings->dirty);
    EXPECT_EQ(results->highestUnlockedLevel.get(), 0);
    EXPECT_TRUE(results->levelStars.empty());
    EXPECT_TRUE(results->secondLevelMap.empty());

    // Neither record is dirty, so this must write nothing: a first run leaves no keys behind.
    GameUtils::saveAllRecords();
    ASSERT_TRUE(Save::waitForJobs(10.0));
    EXPECT_FALSE(kv()->hasKey(SettingsStore::kStorageKey));
    EXPECT_FALSE(kv()->hasKey(LevelResultsStore::kStorageKey));

    settings->soundOn = false;
    // Assigning a field does not mark the record. Without this line the save below would skip it.
    settings->dirty = true;
    EXPECT_FALSE(SettingsStore::getInstance()->soundOn) << "a getter never loads again";
    GameUtils::saveAllRecords();
    // Looked at before waiting: the flag is cleared when the save is handed over, not when the job
    // has finished.
    EXPECT_FALSE(settings->dirty);
    ASSERT_TRUE(Save::waitForJobs(10.0));
    EXPECT_TRUE(kv()->hasKey(SettingsStore::kStorageKey));
    // Only the settings were marked, so the results must still have no key.
    EXPECT_FALSE(kv()->hasKey(LevelResultsStore::kStorageKey));

    results->highestUnlockedLevel.set(4);
    results->levelStars[3].set(2);
    results->dirty = true;
    GameUtils::saveAllRecords();
    ASSERT_TRUE(Save::waitForJobs(10.0));
    // The loads below then read from a store that has been closed and opened again.
    kv()->close();

    // New objects that start from the defaults, so the changed values can only come from the
    // stored text.
    SettingsStore settingsAgain(SettingsStore::kStorageKey, false);
    settingsAgain.load();
    EXPECT_FALSE(settingsAgain.soundOn);
    EXPECT_TRUE(settingsAgain.musicOn);
    LevelResultsStore resultsAgain(LevelResultsStore::kStorageKey, false);
    resultsAgain.load();
    EXPECT_EQ(resultsAgain.highestUnlockedLevel.get(), 4);
    ASSERT_EQ(resultsAgain.levelStars.count(3), 1u);
    EXPECT_EQ(resultsAgain.levelStars[3].get(), 2);
}

TEST(Records, SettingsText)
{
    SettingsStore s("unused", false);
    EXPECT_EQ(s.toJson(),
              "{\"music_on\":true,\"sound_on\":true,\"controls_swapped\":false,\"first_run\":true,"
              "\"music_volume\":0.5,\"sound_volume\":0.5,\"note\":\"\"}");
    s.musicOn = false;
    s.controlsSwapped = true;
    s.musicVolume = 0.25f;
    // The slash is escaped in the text, so this also checks that it comes back as a plain slash.
    s.stringValue = "x/y";
    SettingsStore back("unused", false);
    ASSERT_TRUE(back.fromJson(s.toJson()));
    EXPECT_FALSE(back.musicOn);
    EXPECT_TRUE(back.controlsSwapped);
    EXPECT_EQ(back.musicVolume, 0.25f);
    EXPECT_EQ(back.stringValue, "x/y");

    // A missing member takes its default, not the value the field held.
    ASSERT_TRUE(back.fromJson("{\"music_on\":false}"));
    // This was true from the text read before, so the record must reset members that the new text
    // lacks.
    EXPECT_FALSE(back.controlsSwapped);
    EXPECT_FALSE(back.musicOn);
    EXPECT_EQ(back.stringValue, "");
}

TEST(Records, ResultsText)
{
    LevelResultsStore r("unused", false);
    EXPECT_EQ(r.toJson(), "{\"highest_unlocked\":0,\"level_stars\":{},\"level_extra\":{}}");
    r.highestUnlockedLevel.set(12);
    r.levelStars[10].set(1);
    r.levelStars[2].set(3);
    r.secondLevelMap[5].set(9);
    // Levels are written in numeric order, 2 before 10; sorted as text, "10" would come first.
    EXPECT_EQ(r.toJson(),
              "{\"highest_unlocked\":12,\"level_stars\":{\"2\":3,\"10\":1},\"level_extra\":{\"5\":9}}");

    LevelResultsStore back("unused", false);
    // Put in beforehand to show that reading replaces the whole map: afterwards only levels 3 and
    // 7 remain.
    back.levelStars[99].set(1);
    ASSERT_TRUE(back.fromJson("{\"highest_unlocked\":7,\"level_stars\":{\"3\":1,\"7\":2,\"3\":3}}"));
    EXPECT_EQ(back.highestUnlockedLevel.get(), 7);
    ASSERT_EQ(back.levelStars.size(), 2u);
    EXPECT_EQ(back.levelStars[3].get(), 1) << "the first of a repeated level wins";
    EXPECT_EQ(back.levelStars[7].get(), 2);
    EXPECT_TRUE(back.secondLevelMap.empty());
    ASSERT_TRUE(back.fromJson("{}"));
    EXPECT_TRUE(back.levelStars.empty());
    // Comes after the check for an empty map, because indexing a level that is not there adds it.
    EXPECT_EQ(back.levelStars[42].get(), 0) << "a level not held reads as 0";
}

TEST(Records, StoredTextsOfUnexpectedShape)
{
    // Each text is given to both record types, which ignore names they do not know. The expected
    // values of the other record are then its defaults.
    struct Case {
        const char* text;
        bool accepted;
        bool musicOn;
        float musicVolume, soundVolume;
        int highest;
        std::map<int, int> stars;
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Text that does not parse, or whose root is not an object, is refused and leaves the
    // defaults. Volumes are held to 0 to 1: 1e39 gives 1 and -5 gives 0, while "nan" falls back to
    // 0.5 and an object reads as 0. The highest level is held to 0 to INT_MAX and may be given as
    // text, "12". Stars are stricter: only whole numbers count, so "3", 2.5, [1] and null are
    // skipped, and values are held to 0 to 3, 7 becoming 3 and -2 becoming 0.
    const Case cases[] = {
        {"", false, true, 0.5f, 0.5f, 0, {}},
        {"[1,2]", false, true, 0.5f, 0.5f, 0, {}},
        {"{\"music_on\":", false, true, 0.5f, 0.5f, 0, {}},
        {"{\"music_volume\":1e39,\"sound_volume\":-5}", true, true, 1.0f, 0.0f, 0, {}},
        {"{\"music_volume\":\"nan\",\"sound_volume\":\"0.75\"}", true, true, 0.5f, 0.75f, 0, {}},
        {"{\"music_on\":[[[{}]]],\"music_volume\":{}}", true, true, 0.0f, 0.5f, 0, {}},
        {"{\"music_on\":0,\"highest_unlocked\":-4}", true, false, 0.5f, 0.5f, 0, {}},
        {"{\"highest_unlocked\":\"12\",\"level_stars\":5}", true, true, 0.5f, 0.5f, 12, {}},
        {"{\"level_stars\":{\"1\":\"3\",\"2\":2.5,\"3\":[1],\"4\":2,\"5\":null}}", true, true, 0.5f, 0.5f, 0,
         {{4, 2}}},
        {"{\"level_stars\":{\"1\":7,\"2\":-2,\"3\":3}}", true, true, 0.5f, 0.5f, 0, {{1, 3}, {2, 0}, {3, 3}}},
        {"{\"highest_unlocked\":1e300,\"level_extra\":[]}", true, true, 0.5f, 0.5f, 2147483647, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SettingsStore s("unused", false);
        LevelResultsStore r("unused", false);
        EXPECT_EQ(s.fromJson(c.text), c.accepted);
        EXPECT_EQ(r.fromJson(c.text), c.accepted);
        EXPECT_EQ(s.musicOn, c.musicOn);
        EXPECT_EQ(s.musicVolume, c.musicVolume);
        EXPECT_EQ(s.soundVolume, c.soundVolume);
        EXPECT_EQ(r.highestUnlockedLevel.get(), c.highest);
        // The map holds wrapped values, so they are unpacked into plain ints that can be compared
        // with the table.
        std::map<int, int> stars;
        for (const auto& [level, value] : r.levelStars) stars[level] = value.get();
        EXPECT_EQ(stars, c.stars);
        // Whatever was read, the next save writes a text that reads back.
        rapidjson::Document doc;
        EXPECT_TRUE(JsonReader::parse(doc, s.toJson()) && doc.IsObject());
        EXPECT_TRUE(JsonReader::parse(doc, r.toJson()) && doc.IsObject());
    }
    SettingsStore s("unused", false);
    // Well-formed but an array, so it is refused for its root; getting that far must not exhaust
    // the stack.
    EXPECT_FALSE(s.fromJson(deep));
}

TEST(Records, ADamagedStoredValueKeepsTheDefaults)
{
    // The first two bytes are the marker of a saved blob, so loading takes the normal path and
    // fails on the content.
    const uint8_t garbage[] = {0x6D, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    kv()->setDataForKey("damaged settings", Data(garbage, sizeof garbage));
    SettingsStore s("damaged settings", false);
    s.load();
    expectSettingsDefaults(s);
    // A failed load must not erase or rewrite the stored bytes.
    EXPECT_EQ(kv()->getDataForKey("damaged settings"), Data(garbage, sizeof garbage));
}

// The record texts are built from texts (braces, separators, number formats):
// a table that makes them unreadable must not overwrite what is stored.
TEST(Records, AnUnreadableRecordTextIsNotSaved)
{
    LevelResultsStore r("results under a bad table", false);
    r.highestUnlockedLevel.set(4);
    r.levelStars[2].set(3);
    r.dirty = true;
    r.save();
    ASSERT_TRUE(Save::waitForJobs(10.0));
    // The good bytes, saved with level 4 under the normal texts. Every failed save below is
    // compared with them.
    const Data stored = kv()->getDataForKey(r.name);
    ASSERT_FALSE(stored.isNull());

    for (auto [text, value] : {std::pair{text_int_format, "%s"},
                               {text_int_format, ""},
                               {text_json_object_open, ""},
                               {text_json_name_separator, "="}}) {
        SCOPED_TRACE(std::to_string(textNumber(text)) + " = \"" + value + "\"");
        TextOverride swapped(text, value);
        // A value other than the stored 4, so a save that did go through would change the bytes.
        r.highestUnlockedLevel.set(5);
        r.dirty = true;
        r.save();
        ASSERT_TRUE(Save::waitForJobs(10.0));
        EXPECT_EQ(kv()->getDataForKey(r.name), stored);
        EXPECT_TRUE(r.dirty) << "kept for a later save";
    }
    LevelResultsStore back("results under a bad table", false);
    back.load();
    // Still 4 and not 5: none of the saves in the loop reached the store.
    EXPECT_EQ(back.highestUnlockedLevel.get(), 4);
    EXPECT_EQ(back.levelStars[2].get(), 3);
}
