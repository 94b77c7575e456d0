/*
 * Gives scripted runs named steps that drive a level challenge and check what came of it. A step's
 * arguments are checked as whole numbers first; its run function then answers pass or fail, and
 * all but start-level look up the running challenge at that moment. The steps work together
 * through the player's suggestions and one shared HintShot record: shooting the hint plays the
 * first suggestion and starts recording drops, and the pot check reads that record. A script
 * therefore needs suggestions before it shoots the hint, and has to let the balls drop before it
 * expects the pot.
 */
#include "play/ChallengeScriptSteps.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/ScriptHooks.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/ChallengeMode.h"
#include "play/GameScene.h"
#include "table/BallSprite.h"
#include "table/ShotController.h"
#include "table/Table.h"
#include "ui/BaseScene.h"

using engine::ScriptResult;
using engine::ScriptStepDef;

namespace {

constexpr float kHintStroke = 40;
constexpr TableSpecKey kChallengeTable = 1;

// What the last shoot-hint named, and what dropped since.
struct HintShot {
    // Stays negative until a hint is shot, which is how hintPot tells that there is nothing to
    // check.
    int ball = -1;
    int pocket = -1;
    std::vector<std::pair<int, int>> dropped;  // ball number, pocket
    // Kept so that the next hint shot can remove this listener.
    engine::RefPtr<engine::EventListenerCustom> listener;
};
// One record, built on first use, that lasts from step to step. The listener captures nothing and
// reaches it through this function.
HintShot& hintShot()
{
    static HintShot shot;
    return shot;
}

// Looks only at the running scene's direct children. The first GameScene found decides: if its
// mode is not a level challenge the answer is null.
ChallengeMode* runningChallenge()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<GameScene*>(child)) return dynamic_cast<ChallengeMode*>(game->mode);
    return nullptr;
}

// The whole text must be a number: "12" is read, while "12a" and an empty text are refused. The
// range check keeps the cast to int exact and also refuses numbers too long for strtol, which come
// back as its largest or smallest value. On failure out is left as it was.
bool readInt(const std::string& text, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// The values are thrown away; the run functions read them again and can ignore readInt's answer
// because this check came first.
ScriptResult intsOnly(const ScriptStepDef::Args& args)
{
    int v = 0;
    for (const std::string& a : args)
        if (!readInt(a, v)) return ScriptResult::fail("not a whole number: " + a);
    return ScriptResult::pass();
}

ScriptStepDef step(int args, const char* usage, ScriptResult (*run)(ChallengeMode&, const ScriptStepDef::Args&))
{
    ScriptStepDef def;
    def.minArgs = def.maxArgs = args;
    def.usage = usage;
    if (args > 0) def.check = intsOnly;
    // The challenge is looked up on each run, not at install, since screens change in between.
    // These tests let the run functions use scene, table and player1 without checking them again.
    def.run = [run](const ScriptStepDef::Args& a) {
        ChallengeMode* mode = runningChallenge();
        if (!mode || !mode->scene || !mode->scene->table || !mode->player1)
            return ScriptResult::fail("no level challenge runs");
        return run(*mode, a);
    };
    return def;
}

// Only the first suggestion is considered: if it is not a direct pot the answer is null, even when
// a pot follows. The pointer leads into the suggestions, so it must not be used once that list
// changes.
const ShotCandidate* firstPot(ChallengeMode& mode)
{
    const auto& list = mode.player1->suggestions;
    if (list.empty() || list[0].kind != kShotDirectPot || !list[0].objectBall) return nullptr;
    return &list[0];
}

ScriptResult placeItem(ChallengeMode& mode, const ScriptStepDef::Args& a)
{
    int kind = 0;
    readInt(a[0], kind);
    // Kinds are single bits, so a sum such as 3 is refused.
    if (kind != 1 && kind != 2 && kind != 4 && kind != 8) return ScriptResult::fail("no item kind " + a[0]);
    // Existing suggestions are kept, so the item lands in the pocket that shoot-hint would then
    // play for.
    if (mode.player1->suggestions.empty()) mode.computeShotSuggestions();
    const ShotCandidate* pot = firstPot(mode);
    if (!pot) return ScriptResult::fail("no pot is suggested");
    const auto k = static_cast<PocketItemKind>(kind);
    if (!mode.items.place(k, pot->pocketIndex, mode.createItemSprite(k, pot->pocketIndex)))
        return ScriptResult::fail("pocket " + std::to_string(pot->pocketIndex) + " holds an item");
    return ScriptResult::pass();
}

ScriptResult shootHint(ChallengeMode& mode, const ScriptStepDef::Args&)
{
    if (mode.scene->table->isSimulating) return ScriptResult::fail("a shot is still rolling");
    const ShotCandidate* pot = firstPot(mode);
    if (!pot) return ScriptResult::fail("no pot is suggested");
    HintShot& watch = hintShot();
    // Number and pocket are copied because the check runs in a later step, when the suggestions
    // may have been replaced.
    watch.ball = pot->objectBall->ballNumber;
    watch.pocket = pot->pocketIndex;
    watch.dropped.clear();
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // With the old listener left in place, each drop would be recorded twice.
    if (watch.listener) events->removeEventListener(watch.listener.get());
    watch.listener =
        engine::EventListenerCustom::create(TextTable::getText(event_ball_pocketed), [](engine::EventCustom* e) {
            const auto* p = static_cast<const BallPocketedEvent*>(e->getUserData());
            if (p && p->ball) hintShot().dropped.emplace_back(p->ball->ballNumber, p->pocketIndex);
        });
    // Registered before the stroke is played, so that no drop is missed.
    events->addEventListenerWithFixedPriority(watch.listener.get(), 1);
    // A copy takes the fixed power and zero spin, leaving the suggestion itself as planned.
    ShotCandidate stroke = *pot;
    stroke.power = kHintStroke;
    stroke.spin = engine::Vec2();
    mode.player1->playShot(stroke);
    return ScriptResult::pass();
}

// Other balls may drop as well without failing the step. On failure they are listed as
// ball@pocket, so ball 3 in pocket 5 reads 3@5.
ScriptResult hintPot(ChallengeMode&, const ScriptStepDef::Args&)
{
    const HintShot& watch = hintShot();
    if (watch.ball < 0) return ScriptResult::fail("no hint was shot");
    std::string seen;
    for (const auto& [ball, pocket] : watch.dropped) {
        if (ball == watch.ball && pocket == watch.pocket) return ScriptResult::pass();
        seen += " " + std::to_string(ball) + "@" + std::to_string(pocket);
    }
    return ScriptResult::fail("ball " + std::to_string(watch.ball) + " did not drop into pocket " +
                              std::to_string(watch.pocket) + "; dropped:" + (seen.empty() ? " none" : seen));
}

ScriptResult hintLines(ChallengeMode& mode, const ScriptStepDef::Args& a)
{
    int n = 0;
    readInt(a[0], n);
    if (!mode.hints.isArmed()) return ScriptResult::fail("no aim hint is armed");
    const int drawn = static_cast<int>(mode.hints.getDrawnAims().size());
    if (drawn == n) return ScriptResult::pass();
    return ScriptResult::fail("the hint draws " + std::to_string(drawn) + " paths");
}

void add(const char* name, ScriptStepDef def)
{
    // A name that is already registered keeps its step, so installing twice changes nothing.
    if (!engine::ScriptHooks::findStep(name)) engine::ScriptHooks::addStep(name, std::move(def));
}

}  // namespace

void ChallengeScriptSteps::install()
{
    ScriptStepDef start;
    start.minArgs = start.maxArgs = 1;
    start.usage = "start-level N";
    start.check = [](const ScriptStepDef::Args& a) {
        int n = 0;
        if (!readInt(a[0], n) || n < 1) return ScriptResult::fail("not a level number: " + a[0]);
        return ScriptResult::pass();
    };
    start.run = [](const ScriptStepDef::Args& a) {
        int n = 1;
        readInt(a[0], n);
        GameUtils::setTableSpec(kChallengeTable);
        GameUtils::g_gameType = 0;
        // Scripts count levels from 1 and the game from 0: "start-level 1" stores 0. It is set
        // before the screen switch, along with the table and game type.
        GameUtils::g_currentLevel.set(n - 1);
        BaseScene::switchScreen(ScreenId::Game);
        return ScriptResult::pass();
    };
    add("start-level", start);
    add("place-item", step(1, "place-item KIND", placeItem));
    add("shoot-hint", step(0, "shoot-hint", shootHint));
    add("expect-hint-pot", step(0, "expect-hint-pot", hintPot));
    add("expect-hint-lines", step(1, "expect-hint-lines N", hintLines));
}
