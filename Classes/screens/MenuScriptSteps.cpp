/*
 * Registers script steps that raise the exit request, check the music state and check that records
 * have reached storage. The exit step goes through the event dispatcher, so whatever listens for
 * that event handles it. The music check compares state names as text, so checkMusicArg and
 * musicStateName must keep the same three words. The record check waits for running saves before
 * it compares memory with storage.
 */
#include "screens/MenuScriptSteps.h"

#include <string>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ScriptHooks.h"
#include "foundation/PersistentStore.h"
#include "foundation/Save.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

constexpr double kSaveWaitSeconds = 1.0;

using Args = ScriptStepDef::Args;

ScriptResult exitRequest(const Args&)
{
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_exit_request));
    // Passes once the event is dispatched; whether the menu reacted is for later steps to check.
    return ScriptResult::pass();
}

const char* musicStateName(AudioEngine::MusicState state)
{
    switch (state) {
    case AudioEngine::MusicState::Playing: return "playing";
    case AudioEngine::MusicState::Paused: return "paused";
    case AudioEngine::MusicState::Stopped: return "stopped";
    }
    // Reached only by a value outside the three enumerators; it gives every path a return value.
    return "stopped";
}

ScriptResult checkMusicArg(const Args& a)
{
    if (a[0] == "playing" || a[0] == "paused" || a[0] == "stopped") return ScriptResult::pass();
    return ScriptResult::fail("the music is playing, paused or stopped, not " + a[0]);
}

ScriptResult expectMusic(const Args& a)
{
    const std::string state = musicStateName(AudioEngine::getInstance()->getMusicState());
    if (state == a[0]) return ScriptResult::pass();
    return ScriptResult::fail("the music is " + state + ", not " + a[0]);
}

ScriptResult expectRecordsSaved(const Args&)
{
    // Comes first, because a save still running could leave the storage behind the record and fail
    // the comparison.
    if (!Save::waitForJobs(kSaveWaitSeconds)) return ScriptResult::fail("save jobs still running");
    for (PersistentStore* store : g_persistentStores) {
        // Changes not yet handed to a save are reported as such, before the contents are compared.
        if (store->dirty) return ScriptResult::fail("record " + store->name + " has changes not saved");
        std::string stored;
        // Reads from the place the record itself uses, file or key-value store.
        const bool read =
            store->useFile ? Save::loadFromFile(stored, store->name) : Save::loadFromKeyValueStore(stored, store->name);
        // A record never changed has nothing stored, and needs nothing.
        if (read && stored != store->toJson())
            return ScriptResult::fail("record " + store->name + " differs from what is stored");
    }
    return ScriptResult::pass();
}

void add(const char* name, int args, const char* usage, std::function<ScriptResult(const Args&)> check,
         std::function<ScriptResult(const Args&)> run)
{
    if (ScriptHooks::findStep(name)) return;
    ScriptStepDef def;
    def.minArgs = def.maxArgs = args;
    def.usage = usage;
    def.check = std::move(check);
    def.run = std::move(run);
    ScriptHooks::addStep(name, std::move(def));
}

}  // namespace

void MenuScriptSteps::install()
{
    // The step takes no arguments, so it has no check function.
    add("exit-request", 0, "exit-request", nullptr, exitRequest);
    add("expect-music", 1, "expect-music playing|paused|stopped", checkMusicArg, expectMusic);
    add("expect-records-saved", 0, "expect-records-saved", nullptr, expectRecordsSaved);
}
