// Layout files: every node kind of the sample, lookups by name, malformed
// files, missing assets, and timelines.
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Fixture for layouts built from files and inline JSON. The tests lean on support.h for the scene,
// for frames() to step time, and for captureLog() with logLines to count what was logged.
class Layouts : public uitest::SceneTest {
protected:
    // Looks through the whole tree below root. The result is null both when no node has the name
    // and when the node is of another kind, so a non-null result proves name and type together.
    template <class T>
    T* find(Node* root, const std::string& name)
    {
        return dynamic_cast<T*>(Widget::seekByName(root, name));
    }
};

// The expected values mirror sample_layout.json, so a change to that file has to be matched here.
// A null check with ASSERT comes before most groups of property checks, because going on with a
// null pointer would crash the run instead of failing one test.
TEST_F(Layouts, SampleBuildsEveryKindWithItsProperties)
{
    LayoutTimeline* timeline = nullptr;
    // BILLIARDS_TEST_DATA must be a string literal macro, since the path is formed by joining
    // adjacent literals. The timeline comes back through the second argument, apart from the node
    // tree.
    Node* root = LayoutLoader::load(BILLIARDS_TEST_DATA "/sample_layout.json", &timeline);
    ASSERT_NE(root, nullptr);
    auto* screen = dynamic_cast<Layout*>(root);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getName(), "screen");
    EXPECT_EQ(screen->getContentSize(), Size(480, 320));
    EXPECT_EQ(screen->getBackGroundColorType(), Layout::BackGroundColorType::GRADIENT);

    auto* title = find<Text>(root, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Widget sample");
    EXPECT_EQ(title->getPosition(), Vec2(240, 296));
    EXPECT_EQ(title->getVirtualRenderer()->getOutlineSize(), 1);

    auto* panel = find<ImageView>(root, "panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isScale9Enabled());
    EXPECT_EQ(panel->getCapInsets(), Rect(16, 16, 16, 16));
    EXPECT_EQ(panel->getContentSize(), Size(210, 130));
    EXPECT_NE(find<Label>(root, "caption"), nullptr);
    EXPECT_EQ(find<TextAtlas>(root, "score")->getString(), "12345");
    ASSERT_NE(find<TextBMFont>(root, "banner"), nullptr);
    EXPECT_NE(find<TextBMFont>(root, "banner")->getVirtualRenderer(), nullptr);

    auto* play = find<Button>(root, "play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getLocalZOrder(), 2);
    EXPECT_TRUE(play->getRendererClicked()->hasImage());
    EXPECT_EQ(play->getTitleText(), "PLAY");
    EXPECT_EQ(play->getTitleRenderer()->getOutlineSize(), 2);
    EXPECT_FALSE(find<Button>(root, "locked")->isEnabled());
    auto* star = find<Button>(root, "star");
    ASSERT_NE(star, nullptr);
    ASSERT_NE(star->getRendererNormal()->getSprite(), nullptr);
    EXPECT_EQ(star->getContentSize(), Size(48, 48));  // the sheet frame's size
    auto* wide = find<Button>(root, "wide");
    EXPECT_TRUE(wide->isScale9Enabled());
    EXPECT_EQ(wide->getContentSize(), Size(200, 40));

    auto* bar = find<LoadingBar>(root, "progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 60);

    auto* list = find<ListView>(root, "list");
    ASSERT_NE(list, nullptr);
    // The count is asserted, not just expected, because the next line indexes the third item.
    ASSERT_EQ(list->getItems().size(), 4u);
    EXPECT_EQ(list->getItems()[2]->getName(), "item2");
    // The inner height follows from the items: four of 28 plus the three gaps of 4 between them,
    // 112 + 12 = 124. There is no gap after the last item.
    EXPECT_EQ(list->getInnerContainerSize(), Size(110, 4 * 28 + 3 * 4));
    EXPECT_EQ(list->getAnchorPoint(), Vec2::ZERO);

    auto* scroller = find<ScrollView>(root, "scroller");
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(scroller->getInnerContainerSize(), Size(300, 60));
    // Children from the file are counted on the inner container, the part that moves when
    // scrolling, and not on the scroll view itself.
    EXPECT_EQ(scroller->getInnerContainer()->getChildrenCount(), 3u);

    auto* ring = find<Sprite>(root, "ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getOpacity(), 200);
    EXPECT_EQ(ring->getRotation(), 30);
    auto* clock = find<ProgressTimer>(root, "clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_EQ(clock->getPercentage(), 70);
    EXPECT_EQ(clock->getColor(), Color3B(160, 220, 255));
    auto* meter = find<ProgressTimer>(root, "meter");
    EXPECT_EQ(meter->getMidpoint(), Vec2(0, 0.5f));
    EXPECT_EQ(meter->getScale(), 0.6f);
    auto* sparks = find<ParticleSystem>(root, "sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->getPositionType(), ParticleSystem::PositionType::FREE);
    EXPECT_EQ(sparks->getConfig().totalParticles, 40);
    auto* hotspot = find<Widget>(root, "hotspot");
    ASSERT_NE(hotspot, nullptr);
    EXPECT_TRUE(hotspot->isTouchEnabled());

    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getFps(), 60);
    EXPECT_EQ(timeline->getLengthFrames(), 120);
    EXPECT_EQ(timeline->getTracks().size(), 2u);
}

// Three nodes share the name x and differ by tag, so the tag tells which one a lookup found. The
// direct lookup skips the x inside a and returns tag 2. The recursive one enters a before it looks
// at a's later siblings and returns tag 1. Started from b, it returns tag 3.
TEST_F(Layouts, DirectLookupSeesChildrenOnlyRecursiveGoesDepthFirst)
{
    Node* root = LayoutLoader::loadFromString(R"({"root": {"type": "Node", "children": [
        {"type": "Node", "name": "a", "children": [{"type": "Widget", "name": "x", "tag": 1}]},
        {"type": "Widget", "name": "x", "tag": 2},
        {"type": "Node", "name": "b", "children": [{"type": "Widget", "name": "x", "tag": 3}]}]}})",
                                              "", "inline");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->getChildByName("x"), nullptr);
    EXPECT_EQ(root->getChildByName("x")->getTag(), 2);
    EXPECT_EQ(Widget::seekByName(root, "x")->getTag(), 1);
    EXPECT_EQ(Widget::seekWidgetByName(root->getChildByName("b"), "x")->getTag(), 3);
    EXPECT_EQ(root->getChildByName("missing"), nullptr);
}

// A layout is accepted whole or not at all: one mistake anywhere, even in a grandchild or in the
// timeline, gives a null root, a null timeline and a single log line. A loader that logged again
// at each level on the way out of the recursion would fail the count.
TEST_F(Layouts, MalformedFilesGiveNullAndOneLoggedLine)
{
    struct Case {
        // Passed to the loader as the source name and also printed when an expectation fails, so
        // it should stay distinct for each case.
        const char* name;
        const char* json;
    };
    // The layouts are kept minimal so that the named mistake is what gets them refused. A case for
    // a new rule should be valid in all other respects, or it may pass for the wrong reason.
    const Case cases[] = {
        {"not JSON", "{\"root\": "},
        {"no root", R"({"nodes": []})"},
        {"root not an object", R"({"root": [1, 2]})"},
        {"top level not an object", R"([{"type": "Node"}])"},
        {"missing type", R"({"root": {"name": "x"}})"},
        {"unknown type", R"({"root": {"type": "Gadget"}})"},
        {"position not two numbers", R"({"root": {"type": "Node", "position": [1]}})"},
        {"name not a string", R"({"root": {"type": "Node", "name": 5}})"},
        {"opacity out of range", R"({"root": {"type": "Node", "opacity": 300}})"},
        {"children not an array", R"({"root": {"type": "Node", "children": {}}})"},
        {"bad child deep down", R"({"root": {"type": "Node", "children": [{"type": "Node", "children": [{"type": 3}]}]}})"},
        {"image kind 2", R"({"root": {"type": "ImageView", "image": {"path": "a.png", "kind": 2}}})"},
        {"list child not a widget", R"({"root": {"type": "ListView", "children": [{"type": "Sprite"}]}})"},
        {"unknown direction", R"({"root": {"type": "ScrollView", "direction": "diagonal"}})"},
        {"sheets not a list", R"({"sheets": "a.json", "root": {"type": "Node"}})"},
        {"timeline keys out of order",
         R"({"root": {"type": "Node"}, "timeline": {"tracks": [{"property": "x", "keys": [[10, 0], [5, 1]]}]}})"},
        {"timeline unknown property",
         R"({"root": {"type": "Node"}, "timeline": {"tracks": [{"property": "spin", "keys": [[0, 0]]}]}})"},
        {"timeline position key of one number",
         R"({"root": {"type": "Node"}, "timeline": {"tracks": [{"property": "position", "keys": [[0, 1]]}]}})"},
        {"timeline unknown ease",
         R"({"root": {"type": "Node"}, "timeline": {"tracks": [{"property": "x", "keys": [[0, 1, "bouncy"]]}]}})"},
        {"timeline fps 0", R"({"root": {"type": "Node"}, "timeline": {"fps": 0}})"},
    };
    // A downloaded file may nest without end.
    std::string deep = R"({"root": )";
    // Opens 10000 nodes one inside another, which a recursive reader without a depth limit could
    // answer with a stack overflow instead of an error.
    for (int i = 0; i < 10000; ++i) deep += R"({"type": "Node", "children": [)";
    std::string deepJson = deep + std::string(10000, ']') + "}";  // unbalanced on purpose: never parsed whole
    std::string nested = R"({"root": )";
    // Unlike the text above, this one is well formed: each of the 100 levels is closed by its own
    // "]}" around one innermost node. It can therefore only be refused for its depth, not for its
    // syntax.
    for (int i = 0; i < 100; ++i) nested += R"({"type": "Node", "children": [)";
    nested += R"({"type": "Node"})";
    for (int i = 0; i < 100; ++i) nested += "]}";
    nested += "}";
    captureLog();
    auto check = [&](const char* name, const std::string& json) {
        // Cleared for each case, so the count of one belongs to this load alone.
        logLines.clear();
        // A non-null marker that is compared and never dereferenced. Starting from null would not
        // show whether the loader clears the output on failure; starting from 1, the check below
        // passes only if the loader wrote null.
        LayoutTimeline* t = reinterpret_cast<LayoutTimeline*>(1);
        EXPECT_EQ(LayoutLoader::loadFromString(json, "", name, &t), nullptr) << name;
        EXPECT_EQ(t, nullptr) << name;
        EXPECT_EQ(logLines.size(), 1u) << name;
    };
    for (const auto& c : cases) check(c.name, c.json);
    check("deep text", deepJson);
    check("100 levels of nodes", nested);
    logLines.clear();
    // A file that cannot be found follows the same contract as a malformed one: null and one line.
    EXPECT_EQ(LayoutLoader::load("no_such_layout.json"), nullptr);
    EXPECT_EQ(logLines.size(), 1u);
}

// A missing asset is treated differently from a malformed file. The nodes for the image, sprite,
// button and text are still created, without their picture where one was missing, and only the
// particle system is left out of the tree.
TEST_F(Layouts, MissingAssetsAreLoggedButTheLayoutLoads)
{
    captureLog();
    Node* root = LayoutLoader::loadFromString(R"({"root": {"type": "Layout", "children": [
        {"type": "ImageView", "name": "img", "image": "no_such.png"},
        {"type": "Sprite", "name": "spr", "image": {"path": "no_such_frame", "kind": 1}},
        {"type": "Button", "name": "btn", "normal": "no_such.png"},
        {"type": "ParticleSystem", "name": "fx", "file": "no_such_particles.json"},
        {"type": "Text", "name": "txt", "text": "hi", "font": {"file": "no_such.ttf", "size": 12}}]}})",
                                              "", "assets");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(logLines.empty());
    // The widget and its renderer both exist; only the image is absent. Code that uses a loaded
    // layout can therefore reach the widget by name even when its art is not there.
    EXPECT_FALSE(dynamic_cast<ImageView*>(root->getChildByName("img"))->getVirtualRenderer()->hasImage());
    EXPECT_NE(dynamic_cast<Sprite*>(root->getChildByName("spr")), nullptr);
    EXPECT_EQ(dynamic_cast<Button*>(root->getChildByName("btn"))->getRendererNormal()->getSprite(), nullptr);
    // The particle system is the exception: without its file there is no node, so a lookup by name
    // gives null.
    EXPECT_EQ(root->getChildByName("fx"), nullptr);
    auto* txt = dynamic_cast<Text*>(root->getChildByName("txt"));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->getString(), "hi");
}

// Steps a 60-frame timeline at 60 fps, so one stepped frame moves it by one timeline frame.
// Rotation goes from 0 to 90 over 60 frames, 1.5 degrees per frame, and the expected angles below
// come from that.
TEST_F(Layouts, TimelineAnimatesNamedNodesAndLoops)
{
    LayoutTimeline* timeline = nullptr;
    // The tracks name their nodes, and tip is a grandchild of the root, so targets are found below
    // the first level too. The visible track has no values in between: it switches at its key.
    Node* root = LayoutLoader::loadFromString(R"({
        "root": {"type": "Node", "children": [
            {"type": "Node", "name": "arm", "children": [{"type": "Sprite", "name": "tip"}]}]},
        "timeline": {"fps": 60, "length": 60, "tracks": [
            {"node": "arm", "property": "rotation", "keys": [[0, 0], [60, 90]]},
            {"node": "tip", "property": "visible", "keys": [[0, true], [30, false]]},
            {"node": "tip", "property": "position", "keys": [[0, [0, 0], "step"], [30, [10, 20]]]},
            {"node": "", "property": "opacity", "keys": [[0, 255], [60, 55]]}]}})",
                                              "", "timeline", &timeline);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(timeline, nullptr);
    // The root joins the scene before the action runs, so that stepping frames advances it.
    scene->addChild(root);
    Node* arm = root->getChildByName("arm");
    Node* tip = arm->getChildByName("tip");
    // The second argument turns looping on, which the wrap past frame 60 further down depends on.
    timeline->gotoFrameAndPlay(0, true);
    root->runAction(timeline);
    frames(1);  // the first step counts no time: frame 0
    EXPECT_EQ(arm->getRotation(), 0);
    frames(15);
    // Sixteen steps so far, the first of which counted no time, so this is frame 15: 15 * 1.5 =
    // 22.5.
    EXPECT_NEAR(arm->getRotation(), 22.5f, 1e-3f);
    EXPECT_TRUE(tip->isVisible());
    // Linear easing would give (5, 10) here, halfway to the key at frame 30.
    EXPECT_EQ(tip->getPosition(), Vec2(0, 0));  // held by the step ease
    frames(16);  // frame 31
    // 31 * 1.5 = 46.5. Frame 31 is just past the keys at 30, so the tip is now hidden and has
    // jumped to its second position.
    EXPECT_NEAR(arm->getRotation(), 46.5f, 1e-3f);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(tip->getPosition(), Vec2(10, 20));
    // Opacity falls by 200 over 60 frames: 255 - 200 * 31 / 60 is about 151.7. The tolerance of 1
    // allows for either way of rounding.
    EXPECT_NEAR(root->getOpacity(), 152, 1);
    frames(44);  // frame 75 wraps to 15
    // 31 + 44 = 75, and 75 - 60 = 15, so the angle of frame 15 returns and the tip is visible
    // again. The tolerance is wider than before because more frame times have been added up.
    EXPECT_NEAR(arm->getRotation(), 22.5f, 1e-2f);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_FALSE(timeline->isDone());

    // Without looping it ends on its last frame.
    LayoutTimeline* once = timeline->clone();
    once->retain();  // the action manager lets it go when it is done
    once->setLoop(false);
    root->stopAllActions();
    root->runAction(once);
    // One step that counts no time plus 60 that do, which lands on the last frame. The rotation
    // stays at the final key's 90 instead of wrapping to 0.
    frames(61);
    EXPECT_TRUE(once->isDone());
    EXPECT_EQ(arm->getRotation(), 90);
    // Balances the retain above. It comes last because isDone() is read after the action has
    // finished.
    once->release();
}

}  // namespace
