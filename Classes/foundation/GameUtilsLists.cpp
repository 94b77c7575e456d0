// Click sounds on buttons, and list-view helpers: mouse-wheel scrolling and
// culling of the items outside the view.
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;
using engine::ui::ListView;
using engine::ui::ScrollView;

namespace {

// Content moved by one notch of the wheel, in the list's units.
constexpr float kWheelStep = 120.0f;

}  // namespace

// Covers the buttons that are in the tree at the time of the call; ones added later need another
// call. playEffect reads the sound setting at each click, so switching sound on or off needs no
// change to the listeners.
void GameUtils::addClickSoundToButtons(Node* node)
{
    forEachNode(node, [](Node* n) {
        auto* button = dynamic_cast<ui::Button*>(n);
        if (!button) return;
        button->addTouchEventListener([](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED)
                GameUtils::playEffect(TextTable::getText(sfx_click), false, 1, 0, 1);
        });
    });
}

void GameUtils::enableMouseWheelScroll(ListView* list)
{
    if (!list) return;
    auto* listener = EventListenerMouse::create();
    listener->onMouseScroll = [list](EventMouse* event) {
        float s = event->getScrollY();
        const Vec2& inner = list->getInnerContainerPosition();
        const Size& innerSize = list->getInnerContainerSize();
        const Size& view = list->getContentSize();
        bool horizontal = list->getDirection() == ScrollView::Direction::HORIZONTAL;
        // The range the container can move along the scrolling direction; a
        // list with nothing to scroll has none, and stays where it is.
        float range = horizontal ? innerSize.width - view.width : innerSize.height - view.height;
        // Besides leaving a list that fits alone, this keeps the divisions below from dividing by
        // zero.
        if (range == 0) return;
        // Turns the current position plus the wheel step into a percentage. Horizontally, x runs
        // from 0 at the start to -range at the end. Vertically, y runs from -range at the top to 0
        // at the bottom, hence the added range. With a view of 400 and content of 1000, range is
        // 600; at the top y is -600, so one notch gives 120 / 600, or 20 percent.
        float percent = horizontal ? (kWheelStep * s - inner.x) / range * 100.0f
                                   : ((inner.y + kWheelStep * s) + range) / range * 100.0f;
        percent = clampf(percent, 0.0f, 100.0f);
        if (horizontal)
            list->scrollToPercentHorizontal(percent, 0.1f, false);
        else
            list->scrollToPercentVertical(percent, 0.1f, false);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, list);
}

// Reports the index range to keep on screen at each event of the list, not when it is registered.
// The range is computed from the average item height, so it fits lists whose items are about
// equally tall. An empty list gives no callback, and one that fits its view reports all items.
void GameUtils::watchVisibleItems(ListView* list, std::function<void(int first, int last)> callback)
{
    if (!list || !callback) return;
    list->addEventListener([list, callback](Ref*, ScrollView::EventType) {
        int n = static_cast<int>(list->getItems().size());
        if (n <= 0) return;
        int innerH = static_cast<int>(list->getInnerContainerSize().height);
        int viewH = static_cast<int>(list->getContentSize().height);
        if (viewH <= 0 || innerH <= viewH) {
            callback(0, n - 1);
            return;
        }
        int itemH = innerH / n;
        if (itemH <= 0) return;
        // The two extra items cover a partly shown one at either end. With content of 1000, a view
        // of 300 and 20 items, an item is 50 tall and the count is 6 + 2 = 8.
        int visibleCount = static_cast<int>(static_cast<float>(viewH) / static_cast<float>(itemH) + 2.0f);
        if (n <= visibleCount) {
            callback(0, n - 1);
            return;
        }
        float y = list->getInnerContainerPosition().y;
        // The share of content above the view's top edge, turned into an index, less one as a
        // margin. In the same example y = -500 leaves 200 above, so first is 4 - 1 = 3 and end is
        // 11. At the top, first is -1 and the callback gets 0 to 7.
        int first = static_cast<int>(
            ((static_cast<float>(innerH) - (static_cast<float>(viewH) - y)) / static_cast<float>(innerH)) *
                static_cast<float>(n) -
            1.0f);
        int end = first + visibleCount;
        callback(first > 0 ? first : 0, end >= n ? n - 1 : end);
    });
}

// Horizontal lists are refused because the visible range is worked out from heights alone. Items
// keep their visibility until the first list event; after that it is overwritten each time, so
// hiding an item by hand does not last.
void GameUtils::cullListItems(ListView* list)
{
    if (!list || list->getDirection() == ScrollView::Direction::HORIZONTAL) return;
    watchVisibleItems(list, [list](int first, int last) {
        const auto& items = list->getItems();
        for (int i = 0; i < static_cast<int>(items.size()); ++i) items[i]->setVisible(i >= first && i <= last);
    });
}
