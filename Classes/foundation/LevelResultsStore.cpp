/*
 * Keeps one shared record of level progress and converts it to and from JSON. getInstance creates
 * it on first use and loads it through the PersistentStore base, which calls fromJson with the
 * stored text; toJson supplies the text when a dirty record is saved. Nothing here sets dirty, so
 * whoever changes the fields has to.
 */
#include "foundation/LevelResultsStore.h"

#include <algorithm>
#include <new>

#include "engine/Log.h"
#include "engine/StringUtils.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "foundation/NumberParse.h"
#include "foundation/TextTable.h"

namespace {

LevelResultsStore* s_instance = nullptr;

void writeMap(JsonWriter& w, const std::map<int, EncodedInt>& map)
{
    for (const auto& [level, value] : map)
        w.putInt(engine::StringUtils::formatBounded(23, TextTable::getText(text_int_format), level), value.get());
}

// Entries of an object member; `clampValue` keeps each value in the range its users expect.
void readMap(const rapidjson::Value& doc, TextId memberText, std::map<int, EncodedInt>& map, int (*clampValue)(int))
{
    // Emptied before the lookup, so a record without this member ends with an empty map rather
    // than older entries.
    map.clear();
    const rapidjson::Value* object = JsonReader::findMember(doc, TextTable::getText(memberText));
    if (!object || !object->IsObject()) return;
    for (auto m = object->MemberBegin(); m != object->MemberEnd(); ++m) {
        if (!m->name.IsString() || !m->value.IsInt()) continue;
        // Different names can give the same level: "7" and "07" both read as 7, hence the
        // duplicate test on the number, not on the name.
        int key = parseLeadingInt(m->name.GetString());
        if (map.count(key)) continue;  // the first entry of a level wins
        map[key].set(clampValue(m->value.GetInt()));
    }
}

int clampStars(int v) { return std::clamp(v, 0, LevelResultsStore::kMaxStars); }
int clampNonNegative(int v) { return std::max(v, 0); }

}  // namespace

LevelResultsStore* LevelResultsStore::getInstance()
{
    if (s_instance) return s_instance;
    auto* store = new (std::nothrow) LevelResultsStore(kStorageKey, false);
    if (!store) {
        engine::logMessage(engine::LogLevel::Error, "LevelResultsStore: out of memory");
        return nullptr;
    }
    // Published before loading, so a getInstance call made during the load finds this object
    // instead of creating a second one.
    s_instance = store;
    registerAndLoad(store);
    return s_instance;
}

LevelResultsStore::LevelResultsStore(std::string name_, bool useFile_) : PersistentStore(std::move(name_), useFile_) {}

std::string LevelResultsStore::toJson() const
{
    JsonWriter a;
    JsonWriter b;
    a.putInt(TextTable::getText(text_results_highest_unlocked), highestUnlockedLevel.get());
    writeMap(b, levelStars);
    a.addObject(TextTable::getText(text_results_level_stars), b);
    // The first map is already copied into the outer object as text; without clearing, its levels
    // would appear again in the second.
    b.clear();
    writeMap(b, secondLevelMap);
    a.addObject(TextTable::getText(text_results_second_level_map), b);
    return a.output();
}

bool LevelResultsStore::fromJson(const std::string& json)
{
    rapidjson::Document doc;
    if (!JsonReader::parse(doc, json) || !doc.IsObject()) return false;
    int highest = JsonReader::getInt(doc, TextTable::getText(text_results_highest_unlocked), 0);
    highestUnlockedLevel.set(highest < 0 ? 0 : highest);
    readMap(doc, text_results_level_stars, levelStars, clampStars);
    readMap(doc, text_results_second_level_map, secondLevelMap, clampNonNegative);
    return true;
}
