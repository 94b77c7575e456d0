/*
 * Adds one step to the script hooks that compares the running tutorial's step with a number. The
 * number is parsed by the same function when the argument is checked and when the step runs, and
 * the tutorial is looked up afresh at each run.
 */
#include "play/TutorialScriptSteps.h"

#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ScriptHooks.h"
#include "play/GameScene.h"
#include "play/TutorialMode.h"

using engine::ScriptResult;
using engine::ScriptStepDef;

namespace {

constexpr const char* kStepName = "expect-tutorial-step";

// Goes by the first GameScene among the running scene's children. The result is null when there is
// none, or when its mode is another kind of game.
TutorialMode* runningTutorial()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<GameScene*>(child)) return dynamic_cast<TutorialMode*>(game->mode);
    return nullptr;
}

// Takes exactly one digit: "3" gives 3, while "", "5" and "03" are refused and leave out
// untouched. The size test comes first, before text[0] is read.
bool readStep(const std::string& text, int& out)
{
    if (text.size() != 1 || text[0] < '0' || text[0] > '4') return false;
    out = text[0] - '0';
    return true;
}

}  // namespace

void TutorialScriptSteps::install()
{
    if (engine::ScriptHooks::findStep(kStepName)) return;
    ScriptStepDef def;
    def.minArgs = def.maxArgs = 1;
    def.usage = "expect-tutorial-step N";
    def.check = [](const ScriptStepDef::Args& a) {
        int n = 0;
        return readStep(a[0], n) ? ScriptResult::pass() : ScriptResult::fail("not a step 0 to 4: " + a[0]);
    };
    def.run = [](const ScriptStepDef::Args& a) {
        TutorialMode* tutorial = runningTutorial();
        if (!tutorial) return ScriptResult::fail("no tutorial runs");
        int wanted = 0;
        readStep(a[0], wanted);
        const int at = tutorial->getStep();
        if (at == wanted) return ScriptResult::pass();
        return ScriptResult::fail("the tutorial is at step " + std::to_string(at));
    };
    engine::ScriptHooks::addStep(kStepName, std::move(def));
}
