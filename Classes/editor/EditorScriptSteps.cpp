/*
 * Registers the script steps that compare the running editor with what a script expects; they read
 * its state and change nothing in it. Each step is a pair handed to add: a check that looks at the
 * argument texts alone, and a run that gets the editor and returns pass, or a failure saying what
 * was found. The helpers number and ball do no checking of their own, so a run may use them only
 * on arguments its check has accepted. The editor is looked up afresh at each run, so no step
 * keeps a pointer to one that may be gone.
 */
#include "editor/EditorScriptSteps.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "editor/EditorMode.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ScriptHooks.h"
#include "engine/StringUtils.h"
#include "engine/ui/Widget.h"
#include "play/GameScene.h"
#include "play/LevelCatalog.h"
#include "table/Table.h"

using engine::ScriptResult;
using engine::ScriptStepDef;
using engine::Vec2;

namespace {

using Args = ScriptStepDef::Args;

// Searches only the direct children of the running scene. The first GameScene found decides: if
// its mode is not an EditorMode the answer is null, and later children are not tried.
EditorMode* runningEditor()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<GameScene*>(child)) return dynamic_cast<EditorMode*>(game->mode);
    return nullptr;
}

// The whole text must be one finite number. Empty text fails because strtod does not advance,
// "12px" because it stops before the end, and "inf" or "nan" because of isfinite. out is written
// even when the result is false.
bool readNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

// Ignores the verdict of readNumber, so text with no number in it gives 0 and "12px" gives 12.
double number(const std::string& text)
{
    double v = 0;
    readNumber(text, v);
    return v;
}

// Checks the first count arguments, or fewer if fewer were given. "3" and "3.0" both pass as ball
// 3, while "3.5", "-1" and "16" are refused.
ScriptResult ballNumbers(const Args& args, size_t count)
{
    for (size_t i = 0; i < count && i < args.size(); ++i) {
        double v = 0;
        if (!readNumber(args[i], v) || v < 0 || v > 15 || v != std::floor(v))
            return ScriptResult::fail("not a ball number: " + args[i]);
    }
    return ScriptResult::pass();
}

// Starts at from, so a leading ball number already covered by ballNumbers is not checked twice.
ScriptResult numbers(const Args& args, size_t from)
{
    double v = 0;
    for (size_t i = from; i < args.size(); ++i)
        if (!readNumber(args[i], v)) return ScriptResult::fail("not a number: " + args[i]);
    return ScriptResult::pass();
}

// Reads args[i] without a bounds test, so the step's minArgs must be greater than i. The
// comparison is exact, including upper and lower case.
ScriptResult oneOf(const Args& args, size_t i, const char* a, const char* b)
{
    return args[i] == a || args[i] == b ? ScriptResult::pass()
                                        : ScriptResult::fail(args[i] + " is neither " + a + " nor " + b);
}

// The number is used directly as an index and must be 0 to 15. The slot may be empty, so callers
// test the result for null.
BallSprite* ball(EditorMode& e, const std::string& n) { return e.balls[static_cast<int>(number(n))]; }

std::string point(const Vec2& p) { return engine::StringUtils::format("(%.1f, %.1f)", p.x, p.y); }

void add(const char* name, int minArgs, int maxArgs, const char* usage, std::function<ScriptResult(const Args&)> check,
         std::function<ScriptResult(EditorMode&, const Args&)> run)
{
    // A name that is already registered keeps its first definition, which makes a repeated install
    // harmless.
    if (engine::ScriptHooks::findStep(name)) return;
    ScriptStepDef def;
    def.minArgs = minArgs;
    def.maxArgs = maxArgs;
    def.usage = usage;
    def.check = std::move(check);
    // The closure owns run, because the definition lives on after add has returned.
    def.run = [run = std::move(run)](const Args& a) {
        EditorMode* editor = runningEditor();
        return editor ? run(*editor, a) : ScriptResult::fail("no editor runs");
    };
    engine::ScriptHooks::addStep(name, std::move(def));
}

// Expects the arguments as N X Y TOL. The limit itself counts as near: with (100, 50) wanted and a
// tolerance of 5, a ball at (103, 54) is exactly 5 away and passes. A negative tolerance can never
// pass.
ScriptResult near(const Vec2& found, const Args& a)
{
    const Vec2 wanted(static_cast<float>(number(a[1])), static_cast<float>(number(a[2])));
    if (found.distance(wanted) <= number(a[3])) return ScriptResult::pass();
    return ScriptResult::fail("ball " + a[0] + " is at " + point(found));
}

// Compares the last export with the table as it stands now, not as it stood at the export, so a
// ball moved in between makes the step fail.
ScriptResult readsBack(EditorMode& e)
{
    if (e.lastExport.empty()) return ScriptResult::fail("nothing was exported");
    const std::vector<LevelRecord> read = LevelCatalog::parseLevels(e.lastExport);
    if (read.size() != 1) return ScriptResult::fail("the export reads as " + std::to_string(read.size()) + " levels");
    const LevelRecord& got = read.front();
    const LevelRecord want = e.currentLevelRecord();
    // Positions here are fractions of the table area, so on a table 1000 pixels wide this allows
    // about 0.001 pixel.
    constexpr float kClose = 1e-6f;
    if (got.flags != want.flags) return ScriptResult::fail("flags read back as " + std::to_string(got.flags));
    if (Vec2(got.cueX, got.cueY).distance(Vec2(want.cueX, want.cueY)) > kClose)
        return ScriptResult::fail("the cue ball reads back elsewhere");
    // Equal counts are settled first, because the loop below uses one index for both lists.
    if (got.objectBalls.size() != want.objectBalls.size())
        return ScriptResult::fail(std::to_string(got.objectBalls.size()) + " balls read back");
    // The number reported is the place in the list, not the ball's own number: with ball 1 off the
    // table, the first entry is ball 2.
    for (size_t k = 0; k < got.objectBalls.size(); ++k)
        if (got.objectBalls[k].distance(want.objectBalls[k]) > kClose)
            return ScriptResult::fail("object ball " + std::to_string(k + 1) + " reads back elsewhere");
    return ScriptResult::pass();
}

}  // namespace

void EditorScriptSteps::install()
{
    add("expect-editor-state", 1, 1, "expect-editor-state edit|test",
        [](const Args& a) { return oneOf(a, 0, "edit", "test"); },
        [](EditorMode& e, const Args& a) {
            const bool editing = e.state == EditorMode::kEditing;
            // Two truth values are compared: in test play with "test" given both sides are false,
            // so the step passes.
            return editing == (a[0] == "edit") ? ScriptResult::pass()
                                               : ScriptResult::fail(editing ? "editing" : "in test play");
        });
    add("expect-ball", 2, 2, "expect-ball N red|white",
        [](const Args& a) {
            ScriptResult r = ballNumbers(a, 1);
            // The colour word is looked at only once the ball number is good, so the first bad
            // argument is the one reported.
            return r.ok ? oneOf(a, 1, "red", "white") : r;
        },
        [](EditorMode& e, const Args& a) {
            BallSprite* b = ball(e, a[0]);
            if (!b) return ScriptResult::fail("no ball " + a[0]);
            // Only red is tested, so "white" accepts any colour other than red.
            const bool red = b->getColor() == engine::Color3B::RED;
            return red == (a[1] == "red") ? ScriptResult::pass()
                                          : ScriptResult::fail("ball " + a[0] + (red ? " is red" : " is not red"));
        });
    add("expect-ball-on-screen", 4, 4, "expect-ball-on-screen N X Y TOL",
        [](const Args& a) {
            ScriptResult r = ballNumbers(a, 1);
            return r.ok ? numbers(a, 1) : r;
        },
        [](EditorMode& e, const Args& a) {
            BallSprite* b = ball(e, a[0]);
            if (!b || !b->getParent()) return ScriptResult::fail("no ball " + a[0]);
            // A node's position is in its parent's space, so the parent does the conversion, and a
            // ball without one fails above.
            return near(b->getParent()->convertToWorldSpace(b->getPosition()), a);
        });
    add("expect-ball-at", 4, 4, "expect-ball-at N X Y TOL",
        [](const Args& a) {
            ScriptResult r = ballNumbers(a, 1);
            return r.ok ? numbers(a, 1) : r;
        },
        [](EditorMode& e, const Args& a) {
            BallSprite* b = ball(e, a[0]);
            return b ? near(b->getPosition(), a) : ScriptResult::fail("no ball " + a[0]);
        });
    add("expect-off-table", 1, 1, "expect-off-table N", [](const Args& a) { return ballNumbers(a, 1); },
        [](EditorMode& e, const Args& a) {
            BallSprite* b = ball(e, a[0]);
            return b && !b->onTable ? ScriptResult::pass() : ScriptResult::fail("ball " + a[0] + " is on the table");
        });
    add("expect-selected", 0, 16, "expect-selected N...", [](const Args& a) { return ballNumbers(a, a.size()); },
        [](EditorMode& e, const Args& a) {
            std::string found;
            for (BallSprite* b : e.selection) found += " " + std::to_string(b->ballNumber);
            std::string wanted;
            for (const std::string& n : a) wanted += " " + std::to_string(static_cast<int>(number(n)));
            // Both lists become text such as " 0 3", so order counts: balls selected as 3 then 1
            // do not match "1 3". No arguments means that nothing may be selected.
            return found == wanted ? ScriptResult::pass() : ScriptResult::fail("selected:" + found);
        });
    add("expect-export", 1, 1, "expect-export enabled|disabled",
        [](const Args& a) { return oneOf(a, 0, "enabled", "disabled"); },
        [](EditorMode& e, const Args& a) {
            if (!e.exportButton) return ScriptResult::fail("no export button");
            const bool on = e.exportButton->isEnabled();
            return on == (a[0] == "enabled") ? ScriptResult::pass()
                                             : ScriptResult::fail(on ? "the export is enabled" : "the export is disabled");
        });
    add("expect-history", 2, 2, "expect-history CURSOR COUNT", [](const Args& a) { return numbers(a, 0); },
        [](EditorMode& e, const Args& a) {
            // The cursor counts from 0 and the script from 1, so cursor 2 with three entries reads
            // as 3 of 3.
            const int cursor = static_cast<int>(e.cursor) + 1, count = static_cast<int>(e.history.size());
            if (cursor == number(a[0]) && count == number(a[1])) return ScriptResult::pass();
            return ScriptResult::fail("history at " + std::to_string(cursor) + " of " + std::to_string(count));
        });
    add("expect-guides", 2, 2, "expect-guides USER UNDONE", [](const Args& a) { return numbers(a, 0); },
        [](EditorMode& e, const Args& a) {
            const int user = static_cast<int>(e.userGuides.size()), undone = static_cast<int>(e.undoneGuides.size());
            if (user == number(a[0]) && undone == number(a[1])) return ScriptResult::pass();
            return ScriptResult::fail(std::to_string(user) + " user guides, " + std::to_string(undone) + " undone");
        });
    add("expect-on-guide", 1, 1, "expect-on-guide N", [](const Args& a) { return ballNumbers(a, 1); },
        [](EditorMode& e, const Args& a) {
            BallSprite* b = ball(e, a[0]);
            if (!b || e.userGuides.empty()) return ScriptResult::fail("no ball " + a[0] + " or no user guide");
            Vec2 p = b->getPosition();
            // align works on the copy p, so the ball stays put. The ball lies on the guide when
            // align succeeds and shifts the copy by less than 0.001.
            const bool snaps = e.userGuides.back()->align(p);
            if (snaps && p.distance(b->getPosition()) < 1e-3f) return ScriptResult::pass();
            return ScriptResult::fail("ball " + a[0] + " at " + point(b->getPosition()) + " is off the newest guide");
        });
    // There are no arguments to look at, so no check is given.
    add("expect-export-reads-back", 0, 0, "expect-export-reads-back", nullptr,
        [](EditorMode& e, const Args&) { return readsBack(e); });
}
