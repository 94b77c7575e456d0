/*
 * Looks up the map's script steps by name and runs them against known settings, results and
 * popups. The outcome helper puts a step through its argument check and then its run, and turns
 * the result into one word that the table of cases can compare. The steps are registered globally,
 * so they are installed afresh for each test and cleared after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScriptHooks.h"
#include "foundation/LevelResultsStore.h"
#include "popup_fixture.h"
#include "screens/MapScriptSteps.h"
#include "screens/OptionsPopup.h"

using namespace engine;

namespace {

class MapScriptStepsTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        ScriptHooks::reset();
        MapScriptSteps::install();
    }
    void TearDown() override
    {
        ScriptHooks::reset();
        PopupTest::TearDown();
    }
    // "read" when the arguments are refused as the script is read, else the
    // outcome of running it: "pass" or "fail".
    static std::string outcome(const std::string& name, const ScriptStepDef::Args& args)
    {
        const ScriptStepDef* step = ScriptHooks::findStep(name);
        // No case expects this word, so a step that is not registered shows up as a plain
        // mismatch.
        if (!step) return "missing";
        // A step may have no check, and then goes straight to its run.
        if (step->check && !step->check(args).ok) return "read";
        return step->run(args).ok ? "pass" : "fail";
    }
};

TEST_F(MapScriptStepsTest, ChecksOfSettingsResultsAndPopups)
{
    auto* settings = SettingsStore::getInstance();
    settings->musicOn = false;
    settings->controlsSwapped = true;
    auto* results = LevelResultsStore::getInstance();
    // Scripts count levels from one and the store counts from zero. A stored highest of 2
    // therefore matches "3", and the stars under key 1 belong to level "2".
    results->highestUnlockedLevel.set(2);
    results->levelStars[1].set(3);
    OptionsPopup* options = OptionsPopup::create();
    // The expect-popup cases refer to the popup by this name, so the two must agree.
    options->setName("options_popup");
    screen->addPopup(options);
    options->open();

    struct Case {
        std::string step;
        ScriptStepDef::Args args;
        std::string outcome;
    } cases[] = {
        {"expect-setting", {"music", "off"}, "pass"},
        {"expect-setting", {"music", "on"}, "fail"},
        {"expect-setting", {"swapped", "on"}, "pass"},
        {"expect-setting", {"sound", "on"}, "pass"},
        {"expect-setting", {"volume", "on"}, "read"},
        {"expect-setting", {"music", "maybe"}, "read"},
        {"expect-unlocked", {"3"}, "pass"},
        {"expect-unlocked", {"2"}, "fail"},
        {"expect-unlocked", {"0"}, "read"},
        {"expect-unlocked", {"3x"}, "read"},
        {"expect-stars", {"2", "3"}, "pass"},
        {"expect-stars", {"1", "0"}, "pass"},
        {"expect-stars", {"2", "1"}, "fail"},
        {"expect-stars", {"2", "4"}, "read"},
        {"expect-popup", {"options_popup", "open"}, "pass"},
        {"expect-popup", {"options_popup", "closed"}, "fail"},
        {"expect-popup", {"quit_popup", "closed"}, "pass"},  // none is none open
        {"expect-popup", {"quit_popup", "open"}, "fail"},
        {"expect-popup", {"options_popup", "shut"}, "read"},
    };
    for (const Case& c : cases) {
        std::string args;
        // The joined arguments serve only the failure message.
        for (const std::string& a : c.args) args += " " + a;
        EXPECT_EQ(outcome(c.step, c.args), c.outcome) << c.step << args;
    }
}

}  // namespace
