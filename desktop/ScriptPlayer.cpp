/*
 * Plays a read script against a ScriptHost, one step after another, and turns the outcome into an
 * exit code. play hands each step to playStep, which sends input or runs frames through the host.
 * A step that cannot go on records its line and message through fail, and the false result travels
 * back up to play, which stops there. Checks go through check first, which tries to save a picture
 * of the screen. Whether the steps passed or not, play ends the Director before it reports.
 */
#include "ScriptPlayer.h"

#include <filesystem>
#include <sstream>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ScriptHooks.h"

using engine::Director;
using Kind = ScriptStep::Kind;
using Phase = ScriptHost::TouchPhase;

// The script and the host are kept by reference and must outlive the player.
ScriptPlayer::ScriptPlayer(const Script& script, ScriptHost& host, std::string screenshotDir)
    : _script(script), _host(host), _screenshotDir(std::move(screenshotDir))
{
}

int ScriptPlayer::playFile(const std::string& path, const std::string& screenshotDir, ScriptHost& host)
{
    const Script script = Script::load(path);
    if (!script.ok()) {
        std::istringstream report(script.errorReport());
        // The report is split so that each error becomes its own log entry.
        for (std::string line; std::getline(report, line);)
            engine::logMessage(engine::LogLevel::Error, "%s", line.c_str());
        return kUnreadable;
    }
    return ScriptPlayer(script, host, screenshotDir).play();
}

int ScriptPlayer::play()
{
    size_t played = 0;
    for (const ScriptStep& step : _script.steps()) {
        // quit is caught before playStep, so it also passes after a wait-end that saw the game
        // end, where another step would fail.
        if (step.kind == Kind::Quit || !playStep(step)) break;
        ++played;
    }
    endGame();
    // Script lines count from 1, so a nonzero line means a failure.
    if (_failedLine) {
        engine::logMessage(engine::LogLevel::Error, "%s:%d: %s", _script.name().c_str(), _failedLine, _failure.c_str());
        return kFailed;
    }
    engine::log("script: %s passed (%zu steps, %d frames)", _script.name().c_str(), played, _framesPlayed);
    return kPassed;
}

bool ScriptPlayer::playStep(const ScriptStep& step)
{
    if (Director::getInstance()->isEnded()) return fail(step, "the game ended before the script did");
    switch (step.kind) {
    case Kind::Frames: return frames(step, step.frames);
    case Kind::Tap:
        _host.touch(Phase::Began, step.from);
        // The frame between lets the game run once with the finger down. If it fails, the run is
        // over and no release is sent.
        if (!frames(step, 1)) return false;
        _host.touch(Phase::Ended, step.from);
        return true;
    case Kind::Drag: return drag(step);
    case Kind::Press: _host.touch(Phase::Began, step.from); return true;
    case Kind::Move: _host.touch(Phase::Moved, step.from); return true;
    case Kind::Release: _host.touch(Phase::Ended, step.from); return true;
    case Kind::Key:
        _host.key(step.key, true);
        if (!frames(step, 1)) return false;
        _host.key(step.key, false);
        return true;
    case Kind::KeyDown: _host.key(step.key, true); return true;
    case Kind::KeyUp: _host.key(step.key, false); return true;
    case Kind::Wheel: _host.wheel(step.wheel); return true;
    case Kind::Background: _host.focus(false); return true;
    case Kind::Foreground: _host.focus(true); return true;
    case Kind::Screenshot:
        if (_host.screenshot(screenshotPath(step.text))) return true;
        return fail(step, "cannot write the screenshot " + screenshotPath(step.text));
    case Kind::ExpectScreen: {
        // Asked once, so the comparison and the message speak of the same screen.
        const std::string running = engine::ScriptHooks::describeScreen();
        return check(step, running == step.text, "expected screen " + step.text + ", running " + running);
    }
    case Kind::WaitScreen:
    case Kind::WaitEnd: return waitFor(step);
    case Kind::Game: {
        const engine::ScriptResult result = step.game.run(step.args);
        return check(step, result.ok, step.text + ": " + result.message);
    }
    case Kind::Quit: return true;
    }
    return true;
}

bool ScriptPlayer::frames(const ScriptStep& step, int n)
{
    for (int i = 0; i < n; ++i) {
        // Asked before each frame, so a signal also cuts a long run of frames short.
        if (_host.stopRequested()) return fail(step, "stopped by a signal");
        _host.frame();
        ++_framesPlayed;
        // Only wait-end may see the game end by itself.
        if (Director::getInstance()->isEnded()) return fail(step, "the game ended before the script did");
    }
    return true;
}

// Each point is worked out from the start, so rounding does not add up. From x 900 to 300 in 20
// frames the moves go to 870, 840 and so on, 30 points apart. The last one has t = 1, and the
// release follows it at the same point with no frame between.
bool ScriptPlayer::drag(const ScriptStep& step)
{
    _host.touch(Phase::Began, step.from);
    for (int i = 1; i <= step.frames; ++i) {
        if (!frames(step, 1)) return false;
        const float t = static_cast<float>(i) / static_cast<float>(step.frames);
        _host.touch(Phase::Moved, step.from + (step.to - step.from) * t);
    }
    _host.touch(Phase::Ended, step.to);
    return true;
}

// Looks before the first frame and again after the last, so a condition already met costs no
// frame, and a limit of 600 means up to 601 looks. It runs the host's frames itself, because
// frames() treats the game's end as a failure, while wait-end waits for just that.
bool ScriptPlayer::waitFor(const ScriptStep& step)
{
    auto* director = Director::getInstance();
    const bool forEnd = step.kind == Kind::WaitEnd;
    for (int waited = 0;; ++waited) {
        if (forEnd ? director->isEnded() : engine::ScriptHooks::describeScreen() == step.text) return true;
        if (!forEnd && director->isEnded()) return fail(step, "the game ended while waiting for screen " + step.text);
        if (waited == step.frames) break;
        if (_host.stopRequested()) return fail(step, "stopped by a signal");
        _host.frame();
        ++_framesPlayed;
    }
    if (forEnd) return check(step, false, "the game did not end within " + std::to_string(step.frames) + " frames");
    return check(step, false,
                 "screen " + step.text + " did not come within " + std::to_string(step.frames) + " frames (running " +
                     engine::ScriptHooks::describeScreen() + ")");
}

bool ScriptPlayer::check(const ScriptStep& step, bool ok, const std::string& why)
{
    if (ok) return true;
    // What the screen showed helps more than the message alone.
    if (!Director::getInstance()->isEnded())
        _host.screenshot(screenshotPath("failed-at-line-" + std::to_string(step.line) + ".png"));
    return fail(step, why);
}

// Returns false so that a caller can record the failure and leave in one statement.
bool ScriptPlayer::fail(const ScriptStep& step, const std::string& why)
{
    _failedLine = step.line;
    _failure = why;
    return false;
}

std::string ScriptPlayer::screenshotPath(const std::string& name) const
{
    if (_screenshotDir.empty()) return name;
    std::error_code ec;
    // An error here is not reported at once; if the folder is missing, the screenshot written to
    // it fails instead.
    std::filesystem::create_directories(_screenshotDir, ec);
    return (std::filesystem::path(_screenshotDir) / name).string();
}

void ScriptPlayer::endGame()
{
    auto* director = Director::getInstance();
    // After a wait-end that succeeded, the Director has already ended and needs no further frame.
    if (director->isEnded()) return;
    // Ending between frames takes effect in the next one: the screens exit there.
    director->end();
    // Run directly on the host, so this closing frame is not part of the count that play logs.
    _host.frame();
}
