#pragma once
// Scripted play: `billiards --script FILE [--screenshot-dir DIR]` plays a
// plain-text script of input steps instead of waiting for a player, headless
// (`--headless`) or in a window, and exits when the script ends. It is test
// tooling: whole flows (launch, menus, a level, the editor) are kept as
// scripts under tests/flows/ and run by ctest.
//
// Format. One step a line; `#` starts a comment (to the end of the line);
// blank lines are skipped; words are split at spaces and tabs. Coordinates
// are design points, as the game places its nodes: origin at the lower left,
// y up, 1280 wide (a 1440 x 720 frame shows 1280 x 640 of them). Screenshots
// are window pixels, y down: with the frame zoom of 1.4 that is 1.575 pixels
// a point. In a window the points go through the window's own input path,
// rounded to whole window pixels.
//
//   frames N                    run N frames (1/60 s each)
//   tap X Y                     finger down, one frame, finger up
//   drag X1 Y1 X2 Y2 FRAMES     finger down at the first point; then FRAMES
//                               times: one frame, a move one FRAMES-th further;
//                               finger up at the second point
//   press X Y / move X Y / release X Y
//                               finger down, move, up, taking no frame
//                               (with `frames` between them: a hold, a slow drag)
//   key NAME                    key down, one frame, key up
//   key NAME down / key NAME up hold and let go (Shift while tapping, an
//                               arrow held for a nudge that repeats)
//                               A tap or drag with a modifier is the
//                               tap or drag between `key ctrl down` and
//                               `key ctrl up` (likewise shift, alt)
//   wheel NOTCHES               mouse wheel, positive away from the player
//   background / foreground     the window losing and regaining the focus:
//                               the game's background and foreground hooks
//   screenshot NAME.png         draws the frame now and writes it to the
//                               screenshot folder (a plain file name only)
//   expect-screen KIND          the running screen is KIND (engine/ScriptHooks.h
//                               says how a screen is named; "none": no scene)
//   wait-screen KIND [FRAMES]   runs frames until screen KIND runs, at most
//                               FRAMES (default 600); for loads that finish
//                               on another thread
//   wait-end [FRAMES]           runs frames until the game ends itself (an
//                               exit the flow asked for), at most FRAMES
//   quit                        ends the run here
// Key names (any case): back (also escape), return (also enter), left,
// right, up, down, shift, ctrl, alt, space, tab, backspace, delete, insert,
// home, end, pageup, pagedown, capslock, menu, minus, equal, comma, period,
// slash, f1 to f12, a to z, 0 to 9.
// Steps of the game's own (a developer step that opens a named dialog, a
// check of a stored record) are added through engine/ScriptHooks.h and read
// like the built-in ones.
//
// For example:
//   # Play leads through the loading screen to the level map.
//   wait-screen menu
//   screenshot menu.png
//   tap 640 200             # the play button
//   wait-screen map 900
//   drag 900 320 300 320 20 # scroll the map
//   key back
//   wait-screen menu
//
// Reading. The whole file is read and checked first (Script.h): an unknown
// step, a bad number, a wrong argument count, a release with no finger down,
// a missing file: each is reported as "FILE:LINE: message" and nothing plays.
//
// Playing. Steps run one at a time between frames; a step that needs no
// frame is done before the next step. The first failing check (expect-screen,
// a wait that runs out, a game step reporting failure), a screenshot that
// cannot be written, the game ending by itself anywhere but in wait-end, or a
// stop signal ends the run with its line number; a failed check also writes
// failed-at-line-N.png to the screenshot folder. When the steps are done (or
// at `quit`) the Director ends in order, so the screens exit as they would
// on a real exit. In a window, frames are shown at the animation interval
// so a person can watch (`--unpaced`: back to back, as tests run them).
//
// Exit codes: 0 every step passed; 1 a step failed; 2 the script did not read.

#include <string>

#include "Script.h"
#include "ScriptHost.h"

class ScriptPlayer {
public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUnreadable = 2;

    // `screenshotDir` is made when missing; "" is the working folder.
    ScriptPlayer(const Script& script, ScriptHost& host, std::string screenshotDir);

    // Plays every step, then ends the Director; the exit code.
    int play();

    // Reads the file, plays it when it reads, and gives the exit code.
    static int playFile(const std::string& path, const std::string& screenshotDir, ScriptHost& host);

    // After play: the line and message of what failed (0 and "" on success).
    int failedLine() const { return _failedLine; }
    const std::string& failure() const { return _failure; }
    int framesPlayed() const { return _framesPlayed; }

private:
    // Each false once the run must stop (the failure set).
    bool playStep(const ScriptStep& step);
    bool frames(const ScriptStep& step, int n);
    bool drag(const ScriptStep& step);
    bool waitFor(const ScriptStep& step);
    bool check(const ScriptStep& step, bool ok, const std::string& why);
    bool fail(const ScriptStep& step, const std::string& why);
    std::string screenshotPath(const std::string& name) const;
    void endGame();

    const Script& _script;
    ScriptHost& _host;
    std::string _screenshotDir;
    int _failedLine = 0;
    std::string _failure;
    int _framesPlayed = 0;
};
