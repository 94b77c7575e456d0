#pragma once
// The base of the stored records (settings, level results).
//
// A record is never written on the spot: its users change its public fields
// and set `dirty`; saveAll() (GameUtils::saveAllRecords) writes every dirty
// record when a screen is left, after a result and when the application goes
// to the background. save() hands the JSON text to Save and clears `dirty`
// at once; the write finishes on its own thread. A text that does not parse
// as a JSON object (a damaged text table) is not saved: the stored record
// stays and `dirty` stays set (logged). load() reads the stored text
// back; a record that cannot be read keeps its defaults.
//
// Records are created by their getInstance() on first use, loaded at once,
// and kept in g_persistentStores (creation order) for the whole process.
// Engine thread only.

#include <string>

#include "engine/Ref.h"
#include "engine/RefVector.h"

class PersistentStore : public engine::Ref {
public:
    PersistentStore(std::string name, bool useFile);
    ~PersistentStore() override = default;

    virtual void save();
    virtual void load();
    virtual std::string toJson() const = 0;
    // False when the text is not a JSON object; the fields are then unchanged.
    virtual bool fromJson(const std::string& json) = 0;

    static void saveAll();

    std::string name;  // the key in the key-value store, or a full path with useFile
    bool useFile = false;
    bool dirty = false;

protected:
    // Enters a record made by a getter into the registry and loads it.
    static void registerAndLoad(PersistentStore* store);
};

// Every record created, in creation order. Never destroyed, like the records.
extern engine::RefVector<PersistentStore>& g_persistentStores;
