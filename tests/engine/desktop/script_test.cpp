// Reading play scripts: the steps a good script gives, and the line and
// reason of every kind of bad line, before anything plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Script.h"
#include "engine/FileUtils.h"
#include "engine/ScriptHooks.h"

using engine::KeyCode;
using engine::Vec2;
using Kind = ScriptStep::Kind;

namespace {

// Reading a script looks at the registered game steps, and one badly named step spoils every
// script, so none may be left over from another test.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ScriptHooks::reset(); }
    void TearDown() override { engine::ScriptHooks::reset(); }
};

TEST_F(ScriptTest, EveryStepReadsWithItsArguments)
{
    const Script script = Script::parse(
        "\xEF\xBB\xBF# a comment line after a byte-order mark\n"
        "\n"
        "frames 30\n"
        "  tap 640 360.5   # trailing comment\n"
        "drag 10 20 -30 40 5\r\n"
        "press 1 2\n"
        "move 3 4\n"
        "release 5 6\n"
        "key back\n"
        "key Left down\n"
        "key LEFT up\n"
        "key f12\n"
        "key z\n"
        "wheel -3\n"
        "background\n"
        "foreground\n"
        "screenshot menu_2-a.png\n"
        "expect-screen menu\n"
        "wait-screen map\n"
        "wait-screen game 90\n"
        "wait-end\n"
        "quit\n",
        "good");
    ASSERT_TRUE(script.ok()) << script.errorReport();
    const auto& s = script.steps();
    // Fatal on purpose: the checks below index up to s[19] and would read past the end of a
    // shorter list.
    ASSERT_EQ(s.size(), 20u);
    EXPECT_EQ(s[0].kind, Kind::Frames);
    EXPECT_EQ(s[0].frames, 30);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, Kind::Tap);
    // 360.5 has an exact float value, so comparing for equality is sound here.
    EXPECT_EQ(s[1].from, Vec2(640, 360.5f));
    EXPECT_EQ(s[2].kind, Kind::Drag);
    EXPECT_EQ(s[2].from, Vec2(10, 20));
    EXPECT_EQ(s[2].to, Vec2(-30, 40));
    // This line ends in \r\n; the carriage return must not stick to the last argument, or "5"
    // would not read as a number.
    EXPECT_EQ(s[2].frames, 5);
    EXPECT_EQ(s[3].kind, Kind::Press);
    EXPECT_EQ(s[4].kind, Kind::Move);
    EXPECT_EQ(s[4].from, Vec2(3, 4));
    EXPECT_EQ(s[5].kind, Kind::Release);
    EXPECT_EQ(s[6].kind, Kind::Key);
    EXPECT_EQ(s[6].key, KeyCode::BACK);
    EXPECT_EQ(s[7].kind, Kind::KeyDown);
    // "Left" and "LEFT" name the same key. The down line has to come before the up line, because
    // lifting a key that is not down is an error.
    EXPECT_EQ(s[7].key, KeyCode::LEFT_ARROW);
    EXPECT_EQ(s[8].kind, Kind::KeyUp);
    EXPECT_EQ(s[9].key, KeyCode::F12);
    EXPECT_EQ(s[10].key, KeyCode::Z);
    EXPECT_EQ(s[11].kind, Kind::Wheel);
    EXPECT_EQ(s[11].wheel, -3);
    EXPECT_EQ(s[12].kind, Kind::Background);
    EXPECT_EQ(s[13].kind, Kind::Foreground);
    EXPECT_EQ(s[14].kind, Kind::Screenshot);
    EXPECT_EQ(s[14].text, "menu_2-a.png");
    EXPECT_EQ(s[15].kind, Kind::ExpectScreen);
    EXPECT_EQ(s[15].text, "menu");
    // No count was given, so the default applies; the next step gives 90 and keeps it.
    EXPECT_EQ(s[16].frames, Script::kDefaultWaitFrames);
    EXPECT_EQ(s[17].frames, 90);
    EXPECT_EQ(s[18].kind, Kind::WaitEnd);
    EXPECT_EQ(s[18].frames, Script::kDefaultWaitFrames);
    EXPECT_EQ(s[19].kind, Kind::Quit);
    EXPECT_EQ(s[19].line, 22);
}

TEST_F(ScriptTest, KeyNamesCoverArrowsModifiersLettersDigitsAndFunctionKeys)
{
    // Case does not matter, and some keys have two names, such as back and escape. Function keys
    // run from f1 to f12, so f0 and f13 give NONE. A name must match as a whole: "leftt" is not
    // taken for left.
    const std::pair<const char*, KeyCode> cases[] = {
        {"back", KeyCode::BACK},     {"Escape", KeyCode::BACK},     {"return", KeyCode::ENTER},
        {"enter", KeyCode::ENTER},   {"up", KeyCode::UP_ARROW},     {"down", KeyCode::DOWN_ARROW},
        {"right", KeyCode::RIGHT_ARROW}, {"shift", KeyCode::SHIFT}, {"CTRL", KeyCode::CTRL},
        {"a", KeyCode::A},           {"7", KeyCode::DIGIT_7},       {"f1", KeyCode::F1},
        {"delete", KeyCode::DELETE}, {"pagedown", KeyCode::PAGE_DOWN}, {"space", KeyCode::SPACE},
        {"f13", KeyCode::NONE},      {"f0", KeyCode::NONE},         {"ff", KeyCode::NONE},
        {"%", KeyCode::NONE},        {"", KeyCode::NONE},           {"leftt", KeyCode::NONE},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(Script::keyForName(name), key) << name;
}

// The message is the beginning of what is expected, not always the whole text, so a row may stop
// before the allowed range or a hint that follows.
struct BadLine {
    const char* text;
    int line;
    const char* message;
};

// Each script's first error: its line and what it says.
const BadLine kBadLines[] = {
    {"frames 1\ntapp 1 2\n", 2, "unknown step 'tapp'"},
    {"Tap 1 2", 1, "unknown step 'Tap'"},
    {"tap 1", 1, "'tap' takes 2 arguments (tap X Y), got 1"},
    {"tap 1 2 3", 1, "'tap' takes 2 arguments (tap X Y), got 3"},
    {"frames", 1, "'frames' takes 1 argument (frames N), got 0"},
    {"key", 1, "'key' takes 1 to 2 arguments (key NAME [down|up]), got 0"},
    {"quit now", 1, "'quit' takes 0 arguments (quit), got 1"},
    {"tap ten 2", 1, "tap: 'ten' is not a number"},
    {"tap 1 2x", 1, "tap: '2x' is not a number"},
    {"tap 1 nan", 1, "tap: 'nan' is not a number"},
    {"tap 1 inf", 1, "tap: 'inf' is not a number"},
    {"frames 0", 1, "frames: '0' is not a whole number of frames from 1 to 1000000"},
    {"frames -4", 1, "frames: '-4' is not a whole number"},
    {"frames 2.5", 1, "frames: '2.5' is not a whole number"},
    {"frames 1000001", 1, "frames: '1000001' is not a whole number"},
    {"frames 99999999999999999999", 1, "frames: '99999999999999999999' is not a whole number"},
    {"drag 1 2 3 4 0", 1, "drag: '0' is not a whole number of frames"},
    {"wait-screen menu 0", 1, "wait-screen: '0' is not a whole number of frames"},
    {"wheel 0", 1, "wheel: '0' is not a whole number of notches"},
    {"wheel 101", 1, "wheel: '101' is not a whole number of notches"},
    {"key lefty", 1, "key: unknown key 'lefty'"},
    {"key left sideways", 1, "key: after the key comes 'down', 'up' or nothing, not 'sideways'"},
    {"screenshot shot", 1, "screenshot: 'shot' is not a file name ending in .png"},
    {"screenshot ../up.png", 1, "screenshot: '../up.png' is not a file name"},
    {"screenshot /tmp/x.png", 1, "screenshot: '/tmp/x.png' is not a file name"},
    {"screenshot .png", 1, "screenshot: '.png' is not a file name"},
    {"screenshot .hidden.png", 1, "screenshot: '.hidden.png' is not a file name"},
    // What a step needs down or up, followed through the lines before it.
    {"release 1 2", 1, "release: no finger is down (press first)"},
    {"move 1 2", 1, "move: no finger is down"},
    {"press 1 2\nrelease 1 2\nrelease 1 2", 3, "release: no finger is down"},
    {"press 1 2\nframes 3\ntap 5 5", 3, "tap: the finger is still down from line 1"},
    {"press 1 2\ndrag 1 2 3 4 5", 2, "drag: the finger is still down from line 1"},
    {"press 1 2\nbackground\nmove 1 2", 3, "move: no finger is down"},
    {"key up up", 1, "key: key up is not down"},
    {"key a down\nkey a down", 2, "key: key a is still down from line 1"},
    {"key shift down\nkey shift", 2, "key: key shift is still down from line 1"},
};

TEST_F(ScriptTest, EachBadLineIsReportedWithItsNumber)
{
    for (const BadLine& bad : kBadLines) {
        const Script script = Script::parse(bad.text, "bad.script");
        // Fatal, because errors()[0] below needs at least one entry.
        ASSERT_FALSE(script.ok()) << bad.text;
        EXPECT_EQ(script.errors()[0].line, bad.line) << bad.text;
        // rfind with position 0 can match only at the very start, so this tests for a prefix; a
        // message that holds the text further on gives npos and fails.
        EXPECT_EQ(script.errors()[0].message.rfind(bad.message, 0), 0u)
            << bad.text << "\n gives: " << script.errors()[0].message;
    }
}

TEST_F(ScriptTest, EveryBadLineIsReportedAndNoneOfTheScriptIsKept)
{
    const Script script = Script::parse("frames 1\nnope\ntap 1\nframes 2\nkey ?\n", "flow.script");
    ASSERT_EQ(script.errors().size(), 3u);
    EXPECT_EQ(script.errorReport(),
              "flow.script:2: unknown step 'nope'\n"
              "flow.script:3: 'tap' takes 2 arguments (tap X Y), got 1\n"
              "flow.script:5: key: unknown key '?'\n");
}

TEST_F(ScriptTest, EmptyAndCommentOnlyScriptsReadAsNoSteps)
{
    // Covers lines of nothing but spaces or a tab, a '#' with no space after it, and a byte-order
    // mark, which must be skipped before the '#' behind it can start a comment.
    for (const char* text : {"", "\n\n", "# nothing\n   # here\n\t\n", "#tap 1 2", "\xEF\xBB\xBF# marked\n"}) {
        const Script script = Script::parse(text);
        EXPECT_TRUE(script.ok()) << text;
        EXPECT_TRUE(script.steps().empty()) << text;
    }
}

TEST_F(ScriptTest, BinaryJunkGivesErrorsNotACrash)
{
    std::string junk;
    // 7919 is odd, so it shares no factor with 256 and any 256 values in a row hold each byte
    // once; 4096 bytes are 16 such rounds, with line feeds and zeros among them. The first byte is
    // 0, so junk must be passed as a string with its length: a plain C string would read as empty.
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
    const Script script = Script::parse(junk);
    EXPECT_FALSE(script.ok());
    EXPECT_TRUE(script.steps().empty());
}

TEST_F(ScriptTest, FilesThatCannotBeReadGiveOneErrorWithoutALine)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(engine::FileUtils::getInstance()->getWritablePath()) / "scripts";
    fs::create_directories(dir);
    const fs::path big = dir / "big.script";
    // One byte over the limit is the smallest size to be refused. Filled with '#', the file would
    // otherwise read as one long comment, so the size is all that can be wrong with it. The
    // unnamed stream closes at the end of the statement, so the bytes are written before the load.
    std::ofstream(big) << std::string(Script::kMaxFileBytes + 1, '#');
    const fs::path good = dir / "good.script";
    std::ofstream(good) << "frames 2\n";

    const std::pair<fs::path, const char*> cases[] = {
        {dir / "missing.script", "no such file"},
        {dir, "not a file"},
        {big, "the script is larger than"},
    };
    for (const auto& [path, message] : cases) {
        const Script script = Script::load(path.string());
        ASSERT_EQ(script.errors().size(), 1u) << path;
        EXPECT_EQ(script.errors()[0].line, 0);
        EXPECT_EQ(script.errors()[0].message.rfind(message, 0), 0u) << script.errors()[0].message;
        EXPECT_EQ(script.errorReport().rfind(path.string() + ": ", 0), 0u) << script.errorReport();
    }
    const Script read = Script::load(good.string());
    ASSERT_TRUE(read.ok()) << read.errorReport();
    EXPECT_EQ(read.name(), good.string());
    EXPECT_EQ(read.steps().size(), 1u);
}

TEST_F(ScriptTest, GameStepsAreCheckedWhenTheScriptIsRead)
{
    engine::ScriptStepDef stars;
    stars.minArgs = 1;
    stars.maxArgs = 2;
    stars.usage = "expect-stars LEVEL [STARS]";
    // Called while the script is read, before anything plays. Indexing args[0] relies on minArgs
    // being 1: a line with no arguments is to be reported for its count instead.
    stars.check = [](const engine::ScriptStepDef::Args& args) {
        return args[0] == "0" ? engine::ScriptResult::fail("levels start at 1") : engine::ScriptResult::pass();
    };
    // Not called in this test, since the scripts here are parsed and not played.
    stars.run = [](const engine::ScriptStepDef::Args&) { return engine::ScriptResult::pass(); };
    ASSERT_TRUE(engine::ScriptHooks::addStep("expect-stars", stars));

    const Script good = Script::parse("expect-stars 3 2\nexpect-stars 4\n");
    ASSERT_TRUE(good.ok()) << good.errorReport();
    EXPECT_EQ(good.steps()[0].kind, Kind::Game);
    // The step keeps its name in text and its arguments as unconverted strings, so making numbers
    // of them is left to the game.
    EXPECT_EQ(good.steps()[0].text, "expect-stars");
    EXPECT_EQ(good.steps()[0].args, (std::vector<std::string>{"3", "2"}));

    const Script bad = Script::parse("expect-stars\nexpect-stars 0\n", "s");
    EXPECT_EQ(bad.errorReport(),
              "s:1: 'expect-stars' takes 1 to 2 arguments (expect-stars LEVEL [STARS]), got 0\n"
              "s:2: 'expect-stars': levels start at 1\n");
}

TEST_F(ScriptTest, AGameStepNamedLikeABuiltInStopsEveryScript)
{
    engine::ScriptStepDef tap;
    tap.maxArgs = 2;
    tap.run = [](const engine::ScriptStepDef::Args&) { return engine::ScriptResult::pass(); };
    // Adding the step succeeds; the clash with the built-in name is found when a script is read.
    ASSERT_TRUE(engine::ScriptHooks::addStep("tap", tap));
    const Script script = Script::parse("frames 1\n", "s");
    // The script does not use tap and is refused all the same. The clash belongs to no line, so
    // the report gives no number.
    EXPECT_EQ(script.errorReport(), "s: the game adds a step 'tap', a name the player uses\n");
}

}  // namespace
