// Widget base: which touches a widget takes, when it clicks, swallowing,
// and lookups by name.
#include <functional>
#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "engine/ui/Widget.h"
#include "support.h"

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetTouch : public uitest::SceneTest {
protected:
    // A 100 x 50 widget centred on (200, 200): x 150..250, y 175..225.
    Widget* makeWidget(Node* parent, const std::string& name)
    {
        Widget* w = Widget::create();
        w->setContentSize(Size(100, 50));
        w->setPosition(200, 200);
        w->setTouchEnabled(true);
        w->setName(name);
        w->addTouchEventListener([this, name](Ref*, Widget::TouchEventType t) {
            log.push_back(name + ":" + std::to_string(static_cast<int>(t)));
        });
        w->addClickEventListener([this, name](Ref* sender) {
            log.push_back(name + ":click");
            lastSender = sender;
        });
        parent->addChild(w);
        return w;
    }

    std::vector<std::string> log;
    Ref* lastSender = nullptr;
};

const Vec2 kInside(200, 200);
const Vec2 kInside2(240, 220);
const Vec2 kOutside(300, 200);

TEST_F(WidgetTouch, ClickNeedsATouchThatBeganAndEndedOnTheWidget)
{
    struct Case {
        const char* name;
        std::function<void()> gesture;
        std::vector<std::string> expected;  // 0 began, 1 moved, 2 ended, 3 cancelled
    };
    const Case cases[] = {
        {"tap", [] { tap(kInside); }, {"w:0", "w:2", "w:click"}},
        {"drag inside", [] { down(kInside); move(kInside2); up(kInside2); }, {"w:0", "w:1", "w:2", "w:click"}},
        {"ends outside", [] { down(kInside); move(kOutside); up(kOutside); }, {"w:0", "w:1", "w:3"}},
        {"out and back", [] { down(kInside); move(kOutside); move(kInside2); up(kInside2); },
         {"w:0", "w:1", "w:1", "w:2", "w:click"}},
        {"lifted outside without a move", [] { down(kInside); up(kOutside); }, {"w:0", "w:3"}},
        {"began outside", [] { down(kOutside); move(kInside); up(kInside); }, {}},
        {"cancelled", [] { down(kInside); cancel(kInside); }, {"w:0", "w:3"}},
        {"edge is inside", [] { tap(Vec2(150, 175)); }, {"w:0", "w:2", "w:click"}},
    };
    for (const auto& c : cases) {
        Widget* w = makeWidget(scene, "w");
        log.clear();
        c.gesture();
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(w->isHighlighted()) << c.name;
        w->removeFromParent();
    }
}

TEST_F(WidgetTouch, InvisibleOrDisabledWidgetsAndAncestorsTakeNoTouch)
{
    struct Case {
        const char* name;
        std::function<void(Widget* parentWidget, Node* grandParent, Widget* w)> setup;
    };
    const Case cases[] = {
        {"hidden", [](Widget*, Node*, Widget* w) { w->setVisible(false); }},
        {"hidden parent widget", [](Widget* p, Node*, Widget*) { p->setVisible(false); }},
        {"hidden plain ancestor", [](Widget*, Node* g, Widget*) { g->setVisible(false); }},
        {"disabled", [](Widget*, Node*, Widget* w) { w->setEnabled(false); }},
        {"disabled parent widget", [](Widget* p, Node*, Widget*) { p->setEnabled(false); }},
        {"touch off", [](Widget*, Node*, Widget* w) { w->setTouchEnabled(false); }},
    };
    for (const auto& c : cases) {
        Node* grand = Node::create();
        scene->addChild(grand);
        Widget* parent = Widget::create();
        parent->setAnchorPoint(Vec2::ZERO);
        grand->addChild(parent);
        Widget* w = makeWidget(parent, "w");
        c.setup(parent, grand, w);
        log.clear();
        tap(kInside);
        EXPECT_TRUE(log.empty()) << c.name;
        EXPECT_FALSE(w->canTakeTouchAt(kInside)) << c.name;
        grand->removeFromParent();
    }
}

TEST_F(WidgetTouch, DisabledOrHiddenDuringThePressDoesNotClick)
{
    Widget* w = makeWidget(scene, "w");
    down(kInside);
    w->setEnabled(false);
    up(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"w:0", "w:3"}));

    // Touch turned off inside the click callback: the next tap is ignored.
    w->setEnabled(true);
    log.clear();
    w->addClickEventListener([&](Ref* s) {
        log.push_back("click");
        static_cast<Widget*>(s)->setTouchEnabled(false);
    });
    tap(kInside);
    tap(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"w:0", "w:2", "click"}));
}

TEST_F(WidgetTouch, SwallowingDecidesWhetherTheWidgetBehindHearsTheTouch)
{
    Widget* back = makeWidget(scene, "back");
    Widget* front = makeWidget(scene, "front");  // later sibling: asked first
    tap(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"front:0", "front:2", "front:click"}));

    log.clear();
    front->setSwallowTouches(false);
    tap(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"front:0", "back:0", "front:2", "front:click", "back:2", "back:click"}));
    EXPECT_EQ(lastSender, back);

    // A hidden front widget does not take the touch, so it reaches the back one.
    log.clear();
    front->setSwallowTouches(true);
    front->setVisible(false);
    tap(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"back:0", "back:2", "back:click"}));
}

TEST_F(WidgetTouch, ClickMayRemoveTheWidgetAndCallbacksReplaceEachOther)
{
    Widget* w = makeWidget(scene, "w");
    int first = 0, second = 0;
    w->addClickEventListener([&](Ref*) { ++first; });
    w->addClickEventListener([&](Ref* s) {
        ++second;
        static_cast<Node*>(s)->removeFromParent();
    });
    tap(kInside);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(kInside);
    EXPECT_EQ(second, 1);
}

TEST_F(WidgetTouch, ListenerComesBackAfterTheDispatcherDroppedEveryListener)
{
    Node* holder = Node::create();
    scene->addChild(holder);
    Widget* w = makeWidget(holder, "w");
    dispatcher()->removeAllEventListeners();
    tap(kInside);
    EXPECT_TRUE(log.empty());
    w->retain();
    w->removeFromParent();
    holder->addChild(w);
    w->release();
    tap(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"w:0", "w:2", "w:click"}));
}

TEST(WidgetLookup, DirectAndDepthFirstSearchByName)
{
    // root
    //   a            (plain node)
    //     target     (widget, depth 2, found first by the recursive search)
    //   target       (plain node: the direct child)
    //   b (widget)
    //     target     (widget)
    Node* root = Node::create();
    Node* a = Node::create();
    Widget* deep = Widget::create();
    deep->setName("target");
    a->addChild(deep);
    root->addChild(a);
    Node* directPlain = Node::create();
    directPlain->setName("target");
    root->addChild(directPlain);
    Widget* b = Widget::create();
    b->setName("b");
    Widget* underB = Widget::create();
    underB->setName("target");
    b->addChild(underB);
    root->addChild(b);

    EXPECT_EQ(root->getChildByName("target"), directPlain);
    EXPECT_EQ(Widget::seekByName(root, "target"), deep);
    EXPECT_EQ(Widget::seekWidgetByName(root, "target"), deep);
    EXPECT_EQ(Widget::seekWidgetByName(b, "target"), underB);
    EXPECT_EQ(Widget::seekByName(root, "missing"), nullptr);
    EXPECT_EQ(Widget::seekByName(nullptr, "target"), nullptr);
    EXPECT_EQ(Widget::seekByName(root, "b"), b);
}

}  // namespace
