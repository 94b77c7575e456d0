// Playing scripts against a host that writes down what it was asked: the
// order of input and frames each step gives, the waits, the end of the run,
// and every way a run fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTest.h"
#include "ScriptPlayer.h"
#include "engine/Log.h"
#include "engine/ScriptHooks.h"
#include "engine/StringUtils.h"

using namespace engine;

namespace {

// Each request becomes one string in calls, in the order it was made. Tests compare the joined
// list, so a change to a format here has to be made in the expected strings too.
class RecordingHost : public ScriptHost {
public:
    std::vector<std::string> calls;
    bool screenshotsFail = false;
    // Negative means no stop is asked for. At 2, stopRequested turns true as soon as two frames
    // have run and stays true from then on.
    int stopAfterFrames = -1;

    void touch(TouchPhase phase, const Vec2& p) override
    {
        // Indexed by the number of the phase, so the words must stay in the order of TouchPhase's
        // values.
        static const char* names[] = {"down", "move", "up", "cancel"};
        // %g drops trailing zeros, which is why a point (10, -20) reads "10 -20" in the expected
        // text.
        calls.push_back(StringUtils::format("%s %g %g", names[int(phase)], p.x, p.y));
    }
    void key(KeyCode key, bool down) override
    {
        calls.push_back(StringUtils::format("key %d %s", int(key), down ? "down" : "up"));
    }
    void wheel(int notches) override { calls.push_back(StringUtils::format("wheel %d", notches)); }
    void focus(bool focused) override { calls.push_back(focused ? "foreground" : "background"); }
    void frame() override
    {
        // The real Director takes the step, so a scene change or an end asked for by a game step
        // takes effect here. A host that merely counted frames would leave wait-screen running to
        // its limit.
        Director::getInstance()->stepFrames(1);
        calls.push_back("frame");
        ++frames;
    }
    bool screenshot(const std::string& path) override
    {
        // Written down before the result is given, so a shot that fails still shows in the list.
        calls.push_back("shot " + path);
        return !screenshotsFail;
    }
    bool stopRequested() const override { return stopAfterFrames >= 0 && frames >= stopAfterFrames; }

    // Clearing calls does not reset this; it counts over all the runs of one test.
    int frames = 0;
};

class PlayerTest : public SceneTest {
protected:
    void SetUp() override
    {
        // Game steps are registered through static calls and would carry over into the next test,
        // so they are dropped both before and after.
        ScriptHooks::reset();
        SceneTest::SetUp();
        scene->setName("sample");
    }
    void TearDown() override
    {
        ScriptHooks::reset();
        SceneTest::TearDown();
    }

    // Parses and plays one script, then copies the failure out, because script and player are
    // locals that are gone after the return. The directory goes before screenshot names: "out" and
    // menu.png give out/menu.png.
    int play(const char* text, const std::string& dir = "")
    {
        const Script script = Script::parse(text, "t.script");
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(script.ok()) << script.errorReport();
        ScriptPlayer player(script, host, dir);
        const int rc = player.play();
        failedLine = player.failedLine();
        failure = player.failure();
        return rc;
    }
    std::string calls() const
    {
        std::string all;
        for (const std::string& c : host.calls) all += (all.empty() ? "" : ", ") + c;
        return all;
    }
    // A game step that runs `fn`, and passes.
    static void addStep(const std::string& name, std::function<void()> fn)
    {
        ScriptStepDef def;
        // The definition is kept after this call returns, so the lambda holds its own copy of fn.
        def.run = [fn](const ScriptStepDef::Args&) {
            fn();
            return ScriptResult::pass();
        };
        ASSERT_TRUE(ScriptHooks::addStep(name, def));
    }

    RecordingHost host;
    int failedLine = -1;
    std::string failure;
};

TEST_F(PlayerTest, StepsGiveTheirInputBetweenFramesAndTheRunEndsTheGame)
{
    EXPECT_EQ(play("tap 1 2\n"
                   "drag 0 0 30 -60 3\n"
                   "press 5 5\nframes 2\nmove 6 6\nrelease 7 7\n"
                   "key a\n"
                   "key shift down\nkey shift up\n"
                   "wheel -2\nbackground\nforeground\n"
                   "screenshot one.png\n"),
              ScriptPlayer::kPassed);
    // The drag covers (30, -60) in 3 frames, so each move adds (10, -20). A frame runs before each
    // move, and the lift follows the last move with no frame between. Press, move, release, key
    // down, key up and wheel cost no frame themselves.
    EXPECT_EQ(calls(),
              "down 1 2, frame, up 1 2, "
              "down 0 0, frame, move 10 -20, frame, move 20 -40, frame, move 30 -60, up 30 -60, "
              "down 5 5, frame, frame, move 6 6, up 7 7, "
              "key 70 down, frame, key 70 up, "
              "key 12 down, key 12 up, "
              "wheel -2, background, foreground, "
              "shot one.png, "
              "frame");  // the orderly end
    EXPECT_TRUE(director()->isEnded());
    // The field starts at -1, so the 0 comes from the player and stands for no failed line.
    EXPECT_EQ(failedLine, 0);
}

TEST_F(PlayerTest, WaitsRunFramesUntilTheirScreenComesOrTheGameEnds)
{
    Scene* next = Scene::create();
    next->setName("second");
    // This reference is given back after the run, so the scene is alive whenever the step uses the
    // raw pointer.
    next->retain();
    addStep("switch", [next] { director()->replaceScene(next); });
    addStep("leave", [] { director()->end(); });

    // The new scene runs from the next frame on; a screen already there costs no frame.
    EXPECT_EQ(play("switch\nwait-screen second 10\nwait-screen second\nleave\nwait-end 10\nframes 1\n"),
              ScriptPlayer::kFailed);
    next->release();
    // The first frame brings in the second scene and the second one carries out the end. The
    // closing "frames 1" fails before it runs a frame.
    EXPECT_EQ(calls(), "frame, frame");
    // The game ended as asked; a step after that is one too many.
    EXPECT_EQ(failedLine, 6);
    EXPECT_EQ(failure, "the game ended before the script did");
}

TEST_F(PlayerTest, QuitEndsTheRunThere)
{
    // The last line would fail if it were reached, so passing shows that nothing after quit is
    // played. One frame is the script's, the other ends the game.
    EXPECT_EQ(play("frames 1\nquit\nexpect-screen nothing-like-this\n"), ScriptPlayer::kPassed);
    EXPECT_EQ(calls(), "frame, frame");
    EXPECT_TRUE(director()->isEnded());
}

struct Failing {
    const char* text;
    int line;
    const char* message;
    const char* calls;  // what the host saw
};

TEST_F(PlayerTest, EachFailureStopsTheRunWithItsLine)
{
    // While the game still runs, a failure takes a shot named after its line and then one frame to
    // end the game. When the game is already over, both are left out: "frames 3, end-game, frames
    // 2" gives 3 + 1 frames, as the fourth ends the game.
    const Failing cases[] = {
        {"frames 2\nexpect-screen menu\nframes 5\n", 2, "expected screen menu, running sample",
         "frame, frame, shot shots/failed-at-line-2.png, frame"},
        {"wait-screen menu 3\n", 1, "screen menu did not come within 3 frames (running sample)",
         "frame, frame, frame, shot shots/failed-at-line-1.png, frame"},
        {"wait-end 2\n", 1, "the game did not end within 2 frames",
         "frame, frame, shot shots/failed-at-line-1.png, frame"},
        {"frames 1\nexpect-clicks 2\n", 2, "expect-clicks: 1 click", "frame, shot shots/failed-at-line-2.png, frame"},
        {"frames 1\nend-game\ntap 3 3\n", 3, "the game ended before the script did", "frame, down 3 3, frame"},
        {"end-game\nwait-screen menu\n", 2, "the game ended while waiting for screen menu", "frame"},
        {"frames 3\nend-game\nframes 2\n", 3, "the game ended before the script did", "frame, frame, frame, frame"},
    };
    for (const Failing& c : cases) {
        // The row before left the director ended, so each row needs a fresh start with a running
        // scene.
        director()->reset();
        ScriptHooks::reset();
        Scene* s = Scene::create();
        s->setName("sample");
        director()->runWithScene(s);
        director()->stepFrames(1);
        ScriptStepDef clicks;
        clicks.maxArgs = 1;
        // Fails whatever the argument is; the player puts the step's name in front, giving
        // "expect-clicks: 1 click".
        clicks.run = [](const ScriptStepDef::Args&) { return ScriptResult::fail("1 click"); };
        ASSERT_TRUE(ScriptHooks::addStep("expect-clicks", clicks));
        addStep("end-game", [] { director()->end(); });
        host.calls.clear();

        EXPECT_EQ(play(c.text, "shots"), ScriptPlayer::kFailed) << c.text;
        EXPECT_EQ(failedLine, c.line) << c.text;
        EXPECT_EQ(failure, c.message) << c.text;
        EXPECT_EQ(calls(), c.calls) << c.text;
        EXPECT_TRUE(director()->isEnded()) << c.text;
    }
}

TEST_F(PlayerTest, AScreenshotThatCannotBeWrittenFailsTheRun)
{
    host.screenshotsFail = true;
    EXPECT_EQ(play("screenshot menu.png\nframes 4\n", "out"), ScriptPlayer::kFailed);
    EXPECT_EQ(failedLine, 1);
    // The shot taken for the failure cannot be written either, yet the message still names the one
    // the script asked for.
    EXPECT_EQ(failure, "cannot write the screenshot out/menu.png");
}

TEST_F(PlayerTest, AStopSignalEndsTheRunInOrder)
{
    host.stopAfterFrames = 2;
    EXPECT_EQ(play("frames 1\nframes 100\n"), ScriptPlayer::kFailed);
    EXPECT_EQ(failedLine, 2);
    EXPECT_EQ(failure, "stopped by a signal");
    EXPECT_EQ(host.frames, 3);  // two, then the one that ends the game
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(PlayerTest, AScriptThatDoesNotReadPlaysNothing)
{
    std::vector<std::string> errors;
    LogSink previous = setLogSink([&errors](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    const int rc = ScriptPlayer::playFile("/nonexistent/flow.script", "", host);
    // The sink refers to the local errors vector, so it must be replaced before this test returns.
    setLogSink(previous);
    EXPECT_EQ(rc, ScriptPlayer::kUnreadable);
    EXPECT_EQ(errors, std::vector<std::string>{"/nonexistent/flow.script: no such file"});
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(director()->isEnded());
}

}  // namespace
