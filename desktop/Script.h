#pragma once
// A play script read into steps: the reading half of the script player (the
// format is documented in ScriptPlayer.h). Reading checks every line before
// anything plays: the step's name, its argument count, each number, key and
// file name, and the finger and keys a step needs down or up (a `release`
// with no finger down is refused here, not while playing). Each bad line
// gives one error with its line number; a script with any error plays nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Math.h"
#include "engine/ScriptHooks.h"

struct ScriptStep {
    enum class Kind {
        Frames,
        Tap,
        Drag,
        Press,
        Move,
        Release,
        Key,      // down, one frame, up
        KeyDown,
        KeyUp,
        Wheel,
        Background,
        Foreground,
        Screenshot,
        ExpectScreen,
        WaitScreen,
        WaitEnd,
        Quit,
        Game,     // a step the game added (engine/ScriptHooks.h)
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int frames = 0;                    // frames, drag, and the waits' limit
    engine::Vec2 from, to;             // design points; `from` for one-point steps
    engine::KeyCode key = engine::KeyCode::NONE;
    int wheel = 0;                     // notches, positive away from the player
    std::string text;                  // file name, screen kind, game step name
    std::vector<std::string> args;     // a game step's arguments
    engine::ScriptStepDef game;        // a game step's definition, as read
};

struct ScriptError {
    int line = 0;  // 0: about the whole script
    std::string message;
};

class Script {
public:
    // Frames a `frames`, `drag` or wait may take at most (about 4.6 hours).
    static constexpr int kMaxFrames = 1000000;
    // The waits' limit when the line gives none (10 s).
    static constexpr int kDefaultWaitFrames = 600;
    // Larger files are refused unread.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // `name` labels the errors ("name:line: message").
    static Script parse(std::string_view text, const std::string& name = "script");
    // A missing, unreadable or oversized file gives one error.
    static Script load(const std::string& path);

    bool ok() const { return _errors.empty(); }
    const std::string& name() const { return _name; }
    const std::vector<ScriptStep>& steps() const { return _steps; }
    const std::vector<ScriptError>& errors() const { return _errors; }
    // One "name:line: message" line for each error.
    std::string errorReport() const;

    // The built-in step names, in the order the format lists them.
    static const std::vector<std::string>& builtInSteps();
    // The key for a script's key name ("left", "a", "f5", ...), NONE if unknown.
    static engine::KeyCode keyForName(std::string_view name);

private:
    std::string _name;
    std::vector<ScriptStep> _steps;
    std::vector<ScriptError> _errors;
};
