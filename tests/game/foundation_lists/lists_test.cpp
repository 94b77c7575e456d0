/*
 * Exercises the list, button and label helpers of GameUtils on real widgets in a running scene.
 * The scrolling tests fill a view of 500 with 20 items of 100, which leaves the inner container
 * 1500 to travel. A vertical list shows its top at y -1500 and its bottom at 0; a horizontal one
 * goes from x 0 to -1500. A list test attaches a helper, moves the list by a jump or the wheel,
 * then reads positions, visibility or the range reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "RecordingAudio.h"
#include "SceneTest.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/GameUtils.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"

using namespace engine;
using engine::ui::ListView;
using engine::ui::ScrollView;

namespace {

class ListHelpers : public SceneTest {
protected:
    // A list of n items of `itemSize` along its direction, in a view of `view`.
    ListView* makeList(int n, float itemSize, float view, bool horizontal = false)
    {
        ListView* list = ListView::create();
        if (horizontal) list->setDirection(ScrollView::Direction::HORIZONTAL);
        list->setContentSize(horizontal ? Size(view, 100) : Size(100, view));
        for (int i = 0; i < n; ++i) {
            ui::Widget* item = ui::Widget::create();
            item->setContentSize(horizontal ? Size(itemSize, 100) : Size(100, itemSize));
            list->pushBackCustomItem(item);
        }
        scene->addChild(list);
        return list;
    }
};

}  // namespace

TEST_F(ListHelpers, VisibleRangeFollowsTheScroll)
{
    ListView* list = makeList(20, 100, 500);
    ASSERT_EQ(list->getInnerContainerSize().height, 2000);
    std::pair<int, int> range{-1, -1};
    int calls = 0;
    GameUtils::watchVisibleItems(list, [&](int first, int last) {
        range = {first, last};
        ++calls;
    });
    // Inner container y, and the range reported (7 items a view: 5 in view and one each side).
    struct Case {
        float y;
        std::pair<int, int> range;
    };
    // With offset = y + 1500 as the distance from the top, the first index is offset / 100 - 1 and
    // the last is 7 more, both clamped to 0..19. For y -1000 the offset is 500, giving 4 and 11;
    // for y 0 it is 1500, and 14 and 21 become 14 and 19.
    const Case cases[] = {
        {-1500, {0, 6}},   // top
        {-1400, {0, 7}},
        {-1000, {4, 11}},
        {-500, {9, 16}},
        {0, {14, 19}},     // bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        float percent = (c.y + 1500) / 1500 * 100;
        // Moves the list well away first, as a jump to where it already stands might raise no
        // event. The count is cleared between the two jumps so that only the second is judged.
        list->jumpToPercentVertical(percent < 50 ? 70 : 30);
        calls = 0;
        list->jumpToPercentVertical(percent);
        ASSERT_NEAR(list->getInnerContainerPosition().y, c.y, 0.01f);
        ASSERT_GT(calls, 0) << "every scroll event reports";
        EXPECT_EQ(range, c.range);
    }
}

TEST_F(ListHelpers, ListsThatFitReportEveryItem)
{
    // Items of 400 in a view of 500 leave no distance to scroll, and the range must still stop at
    // the last item, 3. A range left at -1 would mean that no report came.
    ListView* list = makeList(4, 100, 500);
    std::pair<int, int> range{-1, -1};
    GameUtils::watchVisibleItems(list, [&](int first, int last) { range = {first, last}; });
    list->jumpToPercentVertical(50);
    list->scrollToPercentVertical(100, 0.1f, false);
    director()->stepFrames(10);
    EXPECT_EQ(range, std::make_pair(0, 3));
}

TEST_F(ListHelpers, CullingHidesItemsOutOfRange)
{
    ListView* list = makeList(20, 100, 500);
    GameUtils::cullListItems(list);
    list->jumpToPercentVertical(100);
    // The same range as the watcher reports at the bottom, 14 to 19; at the top it is 0 to 6.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(list->getItems()[i]->isVisible(), i >= 14) << i;
    list->jumpToPercentVertical(0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(list->getItems()[i]->isVisible(), i <= 6) << i;

    ListView* across = makeList(20, 100, 500, true);
    int own = 0;
    // Set before culling is asked for, so a culling callback put in its place would leave the
    // count at 0.
    across->addEventListener([&](Ref*, ScrollView::EventType) { ++own; });
    GameUtils::cullListItems(across);
    across->jumpToPercentHorizontal(100);
    EXPECT_GT(own, 0) << "a horizontal list keeps its own callback";
    for (auto* item : across->getItems()) EXPECT_TRUE(item->isVisible());
}

TEST_F(ListHelpers, MouseWheelScrollsByANotch)
{
    struct Case {
        bool horizontal;
        float scroll;
        Vec2 start, expected;  // inner container position before and after
    };
    // A notch moves the container by 120, up in y but towards minus in x. From -100, two notches
    // would reach 140, past the end at 0.
    const Case cases[] = {
        {false, 1, {0, -1500}, {0, -1380}},
        {false, -1, {0, -1500}, {0, -1500}},  // already at the top: clamped
        {false, 2, {0, -100}, {0, 0}},        // clamped at the bottom
        {true, 1, {-1000, 0}, {-1120, 0}},
        {true, -1, {-1000, 0}, {-880, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "horizontal " : "vertical ") << c.scroll);
        ListView* list = makeList(20, 100, 500, c.horizontal);
        GameUtils::enableMouseWheelScroll(list);
        list->setInnerContainerPosition(c.start);
        director()->getEventDispatcher()->dispatchMouseScroll(0, c.scroll);
        director()->stepFrames(8);  // 0.1 s and a little more
        EXPECT_NEAR(list->getInnerContainerPosition().x, c.expected.x, 0.01f);
        EXPECT_NEAR(list->getInnerContainerPosition().y, c.expected.y, 0.01f);
        list->removeFromParent();
    }
}

TEST_F(ListHelpers, MouseWheelOnAListWithNothingToScrollStaysPut)
{
    for (bool horizontal : {false, true}) {
        // Five items of 100 fill the view, so the scroll distance is 0 and a percentage taken of
        // it would be 0 / 0, which is NaN.
        ListView* list = makeList(5, 100, 500, horizontal);  // exactly the view's size
        GameUtils::enableMouseWheelScroll(list);
        int events = 0;
        list->addEventListener([&](Ref*, ScrollView::EventType) { ++events; });
        Vec2 before = list->getInnerContainerPosition();
        director()->getEventDispatcher()->dispatchMouseScroll(0, 1);
        director()->stepFrames(10);
        EXPECT_EQ(list->getInnerContainerPosition(), before);
        EXPECT_FALSE(std::isnan(list->getInnerContainerPosition().y));
        EXPECT_EQ(events, 0);
        list->removeFromParent();
    }
}

TEST_F(ListHelpers, ButtonsClickWhenATouchEnds)
{
    RecordingAudioBackend* audio = installRecordingAudio();
    SettingsStore::getInstance()->soundOn = true;

    Node* panel = Node::create();
    scene->addChild(panel);
    ui::Button* button = ui::Button::create("effects/spinner.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(200, 200);
    int earlier = 0;
    button->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType) { ++earlier; });
    // The button sits two levels below the panel, so looking at the panel's direct children would
    // not find it.
    Node* nested = Node::create();
    panel->addChild(nested);
    nested->addChild(button);
    GameUtils::addClickSoundToButtons(panel);

    down(Vec2(200, 200));
    EXPECT_TRUE(audio->calls().empty()) << "nothing on the touch's start";
    up(Vec2(200, 200));
    auto calls = audio->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "playEffect");
    const std::string click = TextTable::getText(sfx_click);
    // Only the end is compared, as the recorded file may have a folder in front of the name.
    EXPECT_EQ(calls[0].file.substr(calls[0].file.size() - click.size()), click);
    EXPECT_EQ(earlier, 0) << "the earlier callback was replaced";
}

TEST_F(ListHelpers, LabelTextReachesEveryTextWidget)
{
    ui::Text* text = ui::Text::create("old", "", 20);
    ui::TextBMFont* bitmap = ui::TextBMFont::create();
    ui::TextAtlas* atlas = ui::TextAtlas::create();
    ui::Widget* plain = ui::Widget::create();
    ASSERT_TRUE(text && bitmap && atlas && plain);
    // The plain widget has no text to set and must simply be passed over. The vector's type is
    // spelled out because the four pointers differ in type.
    for (ui::Widget* w : std::vector<ui::Widget*>{text, bitmap, atlas, plain}) GameUtils::setLabelText(w, "42");
    EXPECT_EQ(text->getString(), "42");
    EXPECT_EQ(bitmap->getString(), "42");
    EXPECT_EQ(atlas->getString(), "42");
}
