/*
 * Gives test scripts steps that seed the random generator and check the state of the running game.
 * gameCheck wraps a plain check function into a step: the arguments are tested as numbers, the
 * game screen is looked up, and only then does the check run. A failed check answers with the
 * value it found, so the script's report shows the difference. install registers the steps by
 * name.
 */
#include "play/PlayScriptSteps.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/ScriptHooks.h"
#include "foundation/GameUtils.h"
#include "play/ChallengeMode.h"
#include "play/ChallengeScriptSteps.h"
#include "play/GameScene.h"
#include "table/BallTrayNode.h"
#include "table/PowerMeter.h"
#include "table/ShotController.h"
#include "table/Table.h"

using engine::ScriptResult;
using engine::ScriptStepDef;

namespace {

// Looks only at the direct children of the running scene; a game screen nested deeper is not
// found.
GameScene* runningGame()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<GameScene*>(child)) return game;
    return nullptr;
}

// The whole text must be a number: "3" passes, "3x" and an empty text fail, and "nan" or "inf"
// parse but are turned down as not finite. `out` is written even on failure.
bool readNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

// The steps below ignore readNumber's result and rely on this check having passed.
ScriptResult numbersOnly(const ScriptStepDef::Args& args)
{
    double v = 0;
    for (const std::string& a : args)
        if (!readNumber(a, v)) return ScriptResult::fail("not a number: " + a);
    return ScriptResult::pass();
}

// A check of the running game screen.
ScriptStepDef gameCheck(int args, const char* usage, ScriptResult (*check)(GameScene&, const ScriptStepDef::Args&))
{
    ScriptStepDef def;
    // Minimum and maximum are equal, which lets the checks index a[0] and a[1] without testing the
    // length.
    def.minArgs = def.maxArgs = args;
    def.usage = usage;
    if (args > 0) def.check = numbersOnly;
    def.run = [check](const ScriptStepDef::Args& a) {
        // Looked up at each run, so steps can be installed before any game screen exists. The
        // table is tested here too, and the checks use it without asking again.
        GameScene* game = runningGame();
        if (!game || !game->table) return ScriptResult::fail("no game screen runs");
        return check(*game, a);
    };
    return def;
}

ScriptResult rolling(GameScene& game, const ScriptStepDef::Args&)
{
    return game.table->isSimulating ? ScriptResult::pass() : ScriptResult::fail("the balls rest");
}

ScriptResult aiming(GameScene& game, const ScriptStepDef::Args&)
{
    if (game.table->isSimulating) return ScriptResult::fail("a shot is still rolling");
    // The power meter's touch listener stands for all the shot controls: the player has them when
    // it exists and is enabled.
    const bool controls =
        game.powerMeter && game.powerMeter->touchListener && game.powerMeter->touchListener->isEnabled();
    return controls ? ScriptResult::pass() : ScriptResult::fail("the controls are not the player's");
}

ScriptResult spin(GameScene&, const ScriptStepDef::Args& a)
{
    double x = 0, y = 0;
    readNumber(a[0], x);
    readNumber(a[1], y);
    // Script values are in units of a 32nd of the ball radius. With a radius of 16 the unit is
    // 0.5, so an offset of 4 compares as 8. Each axis may be off by 0.01.
    const engine::Vec2 s = ShotController::getInstance()->spinOffset / (GameUtils::g_tableSpec.ballRadius / 32);
    if (std::fabs(s.x - x) <= 0.01 && std::fabs(s.y - y) <= 0.01) return ScriptResult::pass();
    return ScriptResult::fail("the spin is " + std::to_string(s.x) + " " + std::to_string(s.y));
}

ScriptResult tray(GameScene& game, const ScriptStepDef::Args& a)
{
    double n = 0;
    readNumber(a[0], n);
    // A screen without a tray counts as holding 0, so "expect-tray 0" passes there.
    const size_t held = game.ballTray ? game.ballTray->entries.size() : 0;
    if (held == static_cast<size_t>(n)) return ScriptResult::pass();
    return ScriptResult::fail("the tray holds " + std::to_string(held));
}

// A count of the level challenge on the running game screen.
ScriptResult challengeCount(GameScene& game, const ScriptStepDef::Args& a, int ChallengeMode::*count,
                            const char* what)
{
    // Any other game mode makes the step fail rather than count as 0.
    auto* challenge = dynamic_cast<ChallengeMode*>(game.mode);
    if (!challenge) return ScriptResult::fail("no level challenge runs");
    double n = 0;
    readNumber(a[0], n);
    // `count` is a pointer to a member, which lets shots and ballsLeft share this function.
    const int got = challenge->*count;
    // The script's number is cut to a whole one first, so 2.7 compares as 2.
    if (got == static_cast<int>(n)) return ScriptResult::pass();
    return ScriptResult::fail(std::string(what) + " " + std::to_string(got));
}

ScriptResult shots(GameScene& game, const ScriptStepDef::Args& a)
{
    return challengeCount(game, a, &ChallengeMode::shotsLeft, "shots left:");
}

ScriptResult ballsLeft(GameScene& game, const ScriptStepDef::Args& a)
{
    return challengeCount(game, a, &ChallengeMode::ballsLeft, "balls left:");
}

void add(const char* name, ScriptStepDef def)
{
    // A name that is already registered keeps its step, so calling install again adds no second
    // copy of these.
    if (!engine::ScriptHooks::findStep(name)) engine::ScriptHooks::addStep(name, std::move(def));
}

}  // namespace

void PlayScriptSteps::install()
{
    ScriptStepDef seed;
    seed.minArgs = seed.maxArgs = 1;
    seed.usage = "random-seed N";
    seed.check = numbersOnly;
    seed.run = [](const ScriptStepDef::Args& a) {
        double n = 0;
        readNumber(a[0], n);
        // Only draws made through std::rand follow this seed, and a later reseeding replaces it.
        std::srand(static_cast<unsigned>(n));
        return ScriptResult::pass();
    };
    add("random-seed", seed);
    add("expect-rolling", gameCheck(0, "expect-rolling", rolling));
    add("expect-aiming", gameCheck(0, "expect-aiming", aiming));
    add("expect-spin", gameCheck(2, "expect-spin X Y", spin));
    add("expect-tray", gameCheck(1, "expect-tray N", tray));
    add("expect-shots", gameCheck(1, "expect-shots N", shots));
    add("expect-balls-left", gameCheck(1, "expect-balls-left N", ballsLeft));
    ChallengeScriptSteps::install();
}
