/*
 * Keeps the hooks that a program offers to scripts: one function that describes the screen, and a
 * table of named steps. Steps pass through addStep's checks before they are stored, and findStep
 * and stepNames read the same table. Nothing here locks it, so calls from several threads need
 * their own ordering.
 */
#include "engine/ScriptHooks.h"

#include <cctype>
#include <map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

namespace {

struct Hooks {
    ScriptHooks::Describer describer;
    std::map<std::string, ScriptStepDef> steps;
};

// Built on first use, so steps can be added from static initialisers in other source files.
Hooks& hooks()
{
    static Hooks h;
    return h;
}

// "break-2" passes; "break 2", "break_2" and the empty name do not.
bool isStepName(const std::string& name)
{
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-') return false;
    return true;
}

}  // namespace

void ScriptHooks::setScreenDescriber(Describer describer) { hooks().describer = std::move(describer); }

std::string ScriptHooks::describeScreen()
{
    Scene* running = Director::getInstance()->getRunningScene();
    // The describer also gets a null scene when none is running, so it must cope with that.
    return hooks().describer ? hooks().describer(running) : sceneName(running);
}

std::string ScriptHooks::sceneName(Scene* running)
{
    if (!running) return "none";
    // An empty kind could never be written in a script.
    return running->getName().empty() ? "unnamed" : running->getName();
}

// The first failed check gives the logged reason. A refused step changes nothing, so a duplicate
// name keeps the earlier definition.
bool ScriptHooks::addStep(const std::string& name, ScriptStepDef def)
{
    const char* why = nullptr;
    if (!isStepName(name))
        why = "not a word of letters, digits and '-'";
    else if (hooks().steps.count(name))
        why = "already added";
    else if (!def.run)
        why = "nothing to run";
    else if (def.minArgs < 0 || def.minArgs > def.maxArgs)
        why = "bad argument counts";
    if (why) {
        logMessage(LogLevel::Error, "script hooks: step '%s' refused: %s", name.c_str(), why);
        return false;
    }
    hooks().steps.emplace(name, std::move(def));
    return true;
}

// The pointer leads into the map and survives adding other steps, but dangles once this step is
// removed or reset() is called.
const ScriptStepDef* ScriptHooks::findStep(const std::string& name)
{
    auto it = hooks().steps.find(name);
    return it == hooks().steps.end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptHooks::stepNames()
{
    std::vector<std::string> names;
    for (const auto& entry : hooks().steps) names.push_back(entry.first);
    return names;
}

void ScriptHooks::removeStep(const std::string& name) { hooks().steps.erase(name); }

void ScriptHooks::reset()
{
    hooks().describer = nullptr;
    hooks().steps.clear();
}

}  // namespace engine
