/*
 * Registers script steps that compare stored settings, level progress and popups with what a
 * script expects. A step pairs a check function, which judges only the words of the script line,
 * with a run function, which reads the live stores or the running screen. The run functions lean
 * on their checks: they use the arguments without validating them again. Levels are 1-based in
 * scripts and 0-based in the store, and the run functions convert between the two.
 */
#include "screens/MapScriptSteps.h"

#include <string>

#include "engine/ScriptHooks.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/SettingsStore.h"
#include "ui/BaseScene.h"
#include "ui/PopupLayer.h"

using engine::ScriptResult;
using engine::ScriptStepDef;

namespace {

using Args = ScriptStepDef::Args;

// Gives the address of the live field, so the caller reads the current value; null marks an
// unknown name.
bool* settingNamed(const std::string& name)
{
    SettingsStore* s = SettingsStore::getInstance();
    if (name == "music") return &s->musicOn;
    if (name == "sound") return &s->soundOn;
    if (name == "swapped") return &s->controlsSwapped;
    return nullptr;
}

bool isSwitch(const std::string& word) { return word == "on" || word == "off"; }

// A positive level number, or 0.
int levelNumber(const std::string& word)
{
    // stoi stops at the first non-digit, so "12a" gives 12 with 2 of 3 characters used and is
    // refused. Words without a number, or with one too large for int, throw and also end as 0.
    try {
        size_t used = 0;
        const int n = std::stoi(word, &used);
        return used == word.size() && n > 0 ? n : 0;
    } catch (...) {
        return 0;
    }
}

ScriptResult checkSetting(const Args& a)
{
    if (!settingNamed(a[0])) return ScriptResult::fail("no setting called " + a[0]);
    return isSwitch(a[1]) ? ScriptResult::pass() : ScriptResult::fail("on or off, not " + a[1]);
}

ScriptResult runSetting(const Args& a)
{
    const bool want = a[1] == "on";
    // Dereferences without a null test: the name must have passed checkSetting first.
    return *settingNamed(a[0]) == want ? ScriptResult::pass() : ScriptResult::fail(a[0] + " is not " + a[1]);
}

ScriptResult checkLevel(const Args& a)
{
    return levelNumber(a[0]) ? ScriptResult::pass() : ScriptResult::fail("not a level number: " + a[0]);
}

ScriptResult checkStars(const Args& a)
{
    if (!levelNumber(a[0])) return ScriptResult::fail("not a level number: " + a[0]);
    // Exactly one character, because runStars compares as text: "03" would never equal "3".
    return a[1].size() == 1 && a[1][0] >= '0' && a[1][0] <= '3' ? ScriptResult::pass()
                                                                : ScriptResult::fail("0 to 3 stars, not " + a[1]);
}

ScriptResult runUnlocked(const Args& a)
{
    // The store counts from 0: a stored 4 means level 5 is the highest unlocked.
    const int highest = LevelResultsStore::getInstance()->highestUnlockedLevel.get() + 1;
    return highest == levelNumber(a[0]) ? ScriptResult::pass()
                                        : ScriptResult::fail("level " + std::to_string(highest) + " is the highest");
}

ScriptResult runStars(const Args& a)
{
    const auto& stars = LevelResultsStore::getInstance()->levelStars;
    // Level 3 is looked up under key 2. A level with no entry counts as 0 stars, so expecting 0
    // passes for it.
    auto it = stars.find(levelNumber(a[0]) - 1);
    const int got = it == stars.end() ? 0 : it->second.get();
    return std::to_string(got) == a[1] ? ScriptResult::pass()
                                       : ScriptResult::fail("level " + a[0] + " has " + std::to_string(got));
}

ScriptResult checkPopup(const Args& a)
{
    return a[1] == "open" || a[1] == "closed" ? ScriptResult::pass()
                                              : ScriptResult::fail("open or closed, not " + a[1]);
}

ScriptResult runPopup(const Args& a)
{
    BaseScene* screen = BaseScene::runningScreen();
    PopupLayer* popup = screen ? screen->findPopup(a[0]) : nullptr;
    // A popup still registered but already marked closed counts as closed, as does a missing popup
    // or a missing screen.
    const bool open = popup && !popup->closed;
    if (open == (a[1] == "open")) return ScriptResult::pass();
    return ScriptResult::fail(popup ? a[0] + " is not " + a[1] : "the screen has no " + a[0]);
}

void add(const char* name, int args, const char* usage, ScriptResult (*check)(const Args&),
         ScriptResult (*run)(const Args&))
{
    // A name already registered keeps its first definition, so install() can be called again.
    if (engine::ScriptHooks::findStep(name)) return;
    ScriptStepDef def;
    // Equal limits demand an exact count, which is what lets the functions index a[0] and a[1]
    // directly.
    def.minArgs = def.maxArgs = args;
    def.usage = usage;
    def.check = check;
    def.run = run;
    engine::ScriptHooks::addStep(name, std::move(def));
}

}  // namespace

void MapScriptSteps::install()
{
    add("expect-setting", 2, "expect-setting music|sound|swapped on|off", checkSetting, runSetting);
    add("expect-unlocked", 1, "expect-unlocked LEVEL", checkLevel, runUnlocked);
    add("expect-stars", 2, "expect-stars LEVEL STARS", checkStars, runStars);
    add("expect-popup", 2, "expect-popup NAME open|closed", checkPopup, runPopup);
}
