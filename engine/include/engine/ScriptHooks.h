#pragma once
// What a scripted run (the desktop host's `--script`, see desktop/ScriptPlayer.h)
// may ask of the game: which screen is running, and steps of the game's own.
//
// Screen kind. `expect-screen KIND` and `wait-screen KIND` compare KIND with
// `describeScreen()`: the describer's answer when the game set one, else the
// running scene's node name ("unnamed" for a scene without one); "none" while
// no scene runs. A screen layer whose
// screens are not the engine scene itself (a scene holding the screen)
// installs a describer that finds its screen and names its kind.
//
// Game steps. The game adds named steps (a developer step that opens a named
// dialog, a check of a stored record) before the first frame, for example
// while it launches: the player reads the script after the launch and checks
// every line before it plays any. A step line is its name followed by its
// arguments, split at spaces and tabs. `check` (optional) looks at the
// arguments when the script is read, so a bad argument stops the run before
// anything plays; `run` does the step between two frames. Failing either
// stops the run with the step's line number and the result's message.
// Names are words of letters, digits and '-'; a name already added is
// refused, and the player refuses to read scripts while the game has added a
// name of one of its built-in steps. For example:
//   engine::ScriptStepDef open;
//   open.minArgs = open.maxArgs = 1;
//   open.usage = "open-dialog NAME";
//   open.run = [](const engine::ScriptStepDef::Args& args) {
//       return openNamedDialog(args[0]) ? engine::ScriptResult::pass()
//                                       : engine::ScriptResult::fail("no dialog called " + args[0]);
//   };
//   engine::ScriptHooks::addStep("open-dialog", open);
// and a script line `open-dialog rating`.
//
// Engine thread only.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

struct ScriptResult {
    bool ok = true;
    std::string message;  // why it failed

    static ScriptResult pass() { return {}; }
    static ScriptResult fail(std::string why) { return {false, std::move(why)}; }
};

struct ScriptStepDef {
    using Args = std::vector<std::string>;
    int minArgs = 0;
    int maxArgs = 0;
    std::string usage;  // for messages, e.g. "open-dialog NAME"
    std::function<ScriptResult(const Args&)> check;  // may be empty
    std::function<ScriptResult(const Args&)> run;
};

class ScriptHooks {
public:
    using Describer = std::function<std::string(Scene* running)>;

    // An empty describer brings back the default (the scene's name).
    static void setScreenDescriber(Describer describer);
    static std::string describeScreen();
    // The default answer for `running` (null: "none"; no name: "unnamed").
    static std::string sceneName(Scene* running);

    // False (logged) for a bad name, a taken name, no `run`, or
    // 0 <= minArgs <= maxArgs not holding.
    static bool addStep(const std::string& name, ScriptStepDef def);
    // Null when no step has that name.
    static const ScriptStepDef* findStep(const std::string& name);
    static std::vector<std::string> stepNames();
    static void removeStep(const std::string& name);

    // Forgets the describer and every added step.
    static void reset();
};

}  // namespace engine
