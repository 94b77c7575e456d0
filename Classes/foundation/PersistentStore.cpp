/*
 * Moves records between their fields and storage: save turns a dirty record into JSON and passes
 * it to Save, load does the reverse, and saveAll walks the registry filled by registerAndLoad.
 */
#include "foundation/PersistentStore.h"

#include "engine/Log.h"
#include "foundation/JsonReader.h"
#include "foundation/Save.h"

engine::RefVector<PersistentStore>& g_persistentStores = *new engine::RefVector<PersistentStore>;

PersistentStore::PersistentStore(std::string name_, bool useFile_) : name(std::move(name_)), useFile(useFile_) {}

void PersistentStore::save()
{
    if (!dirty) return;
    std::string text = toJson();
    // The text is built from the text table; one that makes it unreadable
    // must not replace a good stored record.
    rapidjson::Document doc;
    if (!JsonReader::parse(doc, text) || !doc.IsObject()) {
        engine::logMessage(engine::LogLevel::Error, "records: %s would be stored as unreadable JSON; not saved",
                           name.c_str());
        return;
    }
    if (useFile)
        Save::saveToFile(text, name);
    else
        Save::saveToKeyValueStore(text, name);
    // Reached only when the text was handed over, so a refused record is tried again at the next
    // saveAll.
    dirty = false;
}

void PersistentStore::load()
{
    std::string text;
    if (useFile)
        Save::loadFromFile(text, name);
    else
        Save::loadFromKeyValueStore(text, name);
    // The load result is ignored: a failed load leaves the text empty, and fromJson then decides
    // what that means.
    fromJson(text);
}

void PersistentStore::saveAll()
{
    for (PersistentStore* store : g_persistentStores) store->save();
}

void PersistentStore::registerAndLoad(PersistentStore* store)
{
    store->autorelease();
    g_persistentStores.pushBack(store);
    store->load();
}
