// Scroll and list views: item arrangement, scrolling to a percent over
// frames, the scroll events, drags that take a touch from a button, and
// selection.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support.h"

using namespace engine;
using namespace engine::ui;

namespace {

using Event = ScrollView::EventType;

class Lists : public uitest::SceneTest {
protected:
    // A 100 x 100 vertical list at (100, 100) with 10 touchable items 30 high,
    // 10 apart: 390 long, so 290 to scroll.
    ListView* makeList(int items = 10)
    {
        ListView* list = ListView::create();
        list->setAnchorPoint(Vec2::ZERO);
        list->setPosition(100, 100);
        list->setContentSize(Size(100, 100));
        list->setItemsMargin(10);
        for (int i = 0; i < items; ++i) {
            Widget* item = Widget::create();
            item->setContentSize(Size(80, 30));
            item->setTouchEnabled(true);
            item->setName("item" + std::to_string(i));
            item->addClickEventListener([this, i](Ref*) { clicks.push_back(i); });
            list->pushBackCustomItem(item);
        }
        list->addEventListener([this](Ref*, Event e) { events.push_back(e); });
        scene->addChild(list);
        return list;
    }
    static Vec2 worldCentre(Node* n)
    {
        return n->convertToWorldSpace(Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
    }
    size_t count(Event e) const
    {
        size_t n = 0;
        for (Event x : events) n += x == e;
        return n;
    }

    std::vector<Event> events;
    std::vector<int> clicks;
};

TEST_F(Lists, ItemsStackFromTheTopWithTheirMargin)
{
    ListView* list = makeList(3);
    // 3 x 30 + 2 x 10 = 110 > 100.
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 110));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -10));  // top edge on the view's top
    const auto& items = list->getItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->getPosition(), Vec2(50, 95));  // anchors (0.5, 0.5)
    EXPECT_EQ(items[1]->getPosition(), Vec2(50, 55));
    EXPECT_EQ(items[2]->getPosition(), Vec2(50, 15));

    Widget* first = Widget::create();
    first->setContentSize(Size(40, 20));
    list->insertCustomItem(first, 0);
    EXPECT_EQ(list->getIndex(first), 0);
    EXPECT_EQ(list->getIndex(items[3]), 3);
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 140));
    EXPECT_EQ(first->getPosition(), Vec2(50, 130));
    list->setGravity(ListView::Gravity::LEFT);
    EXPECT_EQ(first->getPosition(), Vec2(20, 130));

    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 3u);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 100));  // never smaller than the view
    EXPECT_EQ(list->getItem(0), nullptr);
}

TEST_F(Lists, ScrollToPercentOverFramesWithItsEvents)
{
    ListView* list = makeList();
    EXPECT_EQ(list->getMinContainerPosition(), Vec2(0, -290));
    EXPECT_EQ(list->getScrolledPercentVertical(), 0);

    list->scrollToPercentVertical(50, 0.1f, false);  // six frames
    EXPECT_TRUE(list->isAutoScrolling());
    frames(3);
    EXPECT_NEAR(list->getInnerContainerPosition().y, -290 + 145 * 0.5f, 1e-2f);
    frames(3);
    EXPECT_EQ(list->getInnerContainerPosition().y, -145);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 50);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_EQ(count(Event::CONTAINER_MOVED), 6u);
    EXPECT_EQ(count(Event::SCROLLING), 6u);
    EXPECT_EQ(count(Event::AUTOSCROLL_ENDED), 1u);
    EXPECT_EQ(events.back(), Event::AUTOSCROLL_ENDED);

    events.clear();
    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);
    EXPECT_EQ(events, (std::vector<Event>{Event::CONTAINER_MOVED, Event::SCROLLING, Event::SCROLL_TO_BOTTOM}));
    events.clear();
    list->scrollToTop(0.2f, true);
    frames(13);
    EXPECT_EQ(list->getInnerContainerPosition().y, -290);
    EXPECT_EQ(count(Event::SCROLL_TO_TOP), 1u);

    // Out-of-range percents clamp; a list with nothing to scroll stays put.
    list->jumpToPercentVertical(250);
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);
    ListView* short_ = makeList(2);
    events.clear();
    short_->jumpToBottom();
    EXPECT_EQ(short_->getScrolledPercentVertical(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(Lists, ADragFromAnItemScrollsAndDoesNotClick)
{
    ListView* list = makeList();
    Widget* item0 = list->getItem(0);
    Vec2 start = worldCentre(item0);
    // A short wobble is still a tap.
    down(start);
    move(start + Vec2(0, 5));
    up(start + Vec2(0, 5));
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    EXPECT_EQ(list->getInnerContainerPosition().y, -290);

    clicks.clear();
    down(start);
    move(start + Vec2(0, 20));  // past the threshold: a drag
    EXPECT_FALSE(item0->isHighlighted());
    move(start + Vec2(0, 60));
    up(start + Vec2(0, 60));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(list->getInnerContainerPosition().y, -290 + 60);  // follows the finger from where it began
    EXPECT_EQ(count(Event::SCROLLING_BEGAN), 1u);
    EXPECT_EQ(count(Event::SCROLLING_ENDED), 1u);

    // In small steps the item moves along under the finger; it still does not click.
    clicks.clear();
    list->jumpToTop();
    Widget* item2 = list->getItem(2);
    start = worldCentre(item2);
    down(start);
    for (int k = 1; k <= 8; ++k) {
        move(start + Vec2(0, 6.0f * k));
        EXPECT_EQ(item2->isHighlighted(), k == 1) << k;  // 6 points: not yet a drag
    }
    up(start + Vec2(0, 48));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(list->getInnerContainerPosition().y, -290 + 42);

    // Dragging can't pull the container past its ends.
    down(Vec2(150, 150));
    move(Vec2(150, 130));
    move(Vec2(150, -350));
    up(Vec2(150, -350));
    EXPECT_EQ(list->getInnerContainerPosition().y, -290);
}

TEST_F(Lists, ItemsOutsideTheViewTakeNoTouchAndSelectionFollowsTaps)
{
    ListView* list = makeList();
    std::vector<ListView::EventType> selections;
    list->addEventListener([&](Ref*, ListView::EventType e) { selections.push_back(e); });
    // Item 3 lies below the view (clipped): a tap there does nothing.
    Vec2 hidden = worldCentre(list->getItem(3));
    EXPECT_LT(hidden.y, 100);
    tap(hidden);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(list->getCurSelectedIndex(), -1);

    tap(worldCentre(list->getItem(1)));
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    EXPECT_EQ(selections, (std::vector<ListView::EventType>{ListView::EventType::ON_SELECTED_ITEM_START,
                                                             ListView::EventType::ON_SELECTED_ITEM_END}));
    list->jumpToPercentVertical(100);
    tap(worldCentre(list->getItem(9)));
    EXPECT_EQ(list->getCurSelectedIndex(), 9);
}

TEST_F(Lists, ScrollViewRoutesChildrenIntoItsInnerContainer)
{
    ScrollView* view = ScrollView::create();
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setContentSize(Size(100, 50));
    view->setInnerContainerSize(Size(400, 10));
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 50));
    Node* child = Node::create();
    child->setName("c");
    view->addChild(child);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(Widget::seekByName(view, "c"), child);
    view->scrollToPercentHorizontal(25, 0, false);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-75, 0));
    EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 25);
    view->removeChild(child);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_TRUE(view->isClippingEnabled());
}

}  // namespace
