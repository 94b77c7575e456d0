/*
 * Sets a counter's number, with an optional tick, and plays a float-and-fade animation on a node.
 * Both accept a null node and do nothing then.
 */
#include "screens/DialogText.h"

#include <climits>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/StringUtils.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

constexpr float kRise = 100;
constexpr float kRiseSeconds = 3;
constexpr float kHoldSeconds = 1;
constexpr float kFadeSeconds = 2;

int wholeNumber(float value)
{
    // NaN fails every comparison, so it needs its own test. INT_MAX as a float rounds up to
    // 2147483648, hence >=: converting that value to int would be undefined.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void setCounterText(Node* counter, bool withSound, float value)
{
    if (!counter) return;
    GameUtils::setLabelText(counter, StringUtils::format(TextTable::getText(text_format_counter), wholeNumber(value)));
    counter->stopAllActions();
    if (withSound) GameUtils::playEffect(TextTable::getText(sfx_counter_tick), false, 1.0f, 0.0f, 1.0f);
}

void showFloatingText(Node* node, const Vec2& position)
{
    if (!node) return;
    node->stopAllActions();
    node->setPosition(position);
    node->setOpacity(255);
    node->setVisible(true);
    // The two branches run together and both last 3 s (1 + 2 for the second), so the node hides
    // just as the rise ends.
    node->runAction(Spawn::create(
        MoveBy::create(kRiseSeconds, Vec2(0, kRise)),
        Sequence::create(DelayTime::create(kHoldSeconds), FadeOut::create(kFadeSeconds), Hide::create())));
}
