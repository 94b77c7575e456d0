/*
 * Scrolls the level map and keeps its four strips, two jump arrows and tap hint in step with it.
 * Touches, flings and tweens all move the container through setScrollPosition, which sets `dirty`;
 * the next update then lays out the strips and decides which arrow shows. A touch first stops
 * whatever is moving the container, then ends as a tap on a level button or as a fling. The button
 * strip reports where its marker stands so the hint can point there, and the decoration strips
 * take gate levels out of g_newlyUnlockedLevels as they light up.
 */
#include "screens/LevelMapNode.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/TextTable.h"
#include "screens/BackgroundStrip.h"
#include "screens/LevelButtonStrip.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

constexpr int kMiddleGateOffset = -3;
constexpr int kFrontGateOffset = 2;
constexpr float kArrowInset = 52;
constexpr float kArrowSeconds = 0.2f;
// Outside the bounds a fling slows eight times as fast.
constexpr float kOutsideBrake = 8;
const SlideEdges kArrowEdges{SlideEdge::Nearest, SlideEdge::Nearest};

const char* text(TextId id) { return TextTable::getText(id); }

int highestUnlocked() { return LevelResultsStore::getInstance()->highestUnlockedLevel.get(); }
}  // namespace

std::set<int> g_newlyUnlockedLevels;
float LevelMapNode::g_flingVelocity = 0;
float LevelMapNode::g_flingDeceleration = 0;

LevelMapNode* LevelMapNode::create() { return createAutoreleased<LevelMapNode>(); }

// Unsigned arithmetic wraps modulo 2^32, so the result is the same on every platform. It lies in 0
// to 32767; an input of 1 gives 2745024 >> 16 = 41.
uint32_t LevelMapNode::lcgStep(uint32_t x) { return ((x * 214013u + 2531011u) >> 16) & 0x7fff; }

int LevelMapNode::decorationVariant(int segment)
{
    // The low two bits give 0 to 3, plus 1 for the image number: segment 0 gets variant 2 and
    // segment 1 gets variant 1. No state is kept, so a refilled cell shows the same picture as
    // before.
    return static_cast<int>(lcgStep(static_cast<uint32_t>(segment) * 13u + 13247u) & 3u) + 1;
}

bool LevelMapNode::init()
{
    if (!Node::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    // The width follows the screen's aspect ratio at a fixed height of 720: a visible size of 1920
    // x 1080 gives 1280 x 720. It must be set before buildMap, which reads it to size the
    // container and place the right arrow.
    setContentSize(Size(kSegmentHeight / visible.height * visible.width, kSegmentHeight));
    buildMap();
    initTouchListener();
    scheduleUpdate();
    return true;
}

void LevelMapNode::onEnter()
{
    Node::onEnter();
    update(0);
}

void LevelMapNode::buildMap()
{
    container = Node::create();
    container->setContentSize(getContentSize());
    addChild(container);

    backStrip = BackgroundStrip::create(text(text_map_back_strip_image), ui::TextureResType::LOCAL);
    backStrip->cellWidth = kSegmentWidth;
    container->addChild(backStrip, 1);

    middleStrip =
        makeDecorationStrip(text_format_map_middle_image, text_format_map_middle_lit_image, kMiddleGateOffset);
    container->addChild(middleStrip, 2);

    tapHint = Sprite::create(text(text_pointer_image));
    if (tapHint) {
        tapHint->setVisible(false);
        tapHint->setAnchorPoint(Vec2(0.7f, 0));
        container->addChild(tapHint, 5);
    }

    buttonStrip = LevelButtonStrip::create();
    buttonStrip->cellWidth = kSegmentWidth;
    buttonStrip->levelCount = levelCount;
    buttonStrip->setPosition(Vec2(kButtonStripX, 0));
    // The strip calls this when it places the marker during a fill, which may happen inside this
    // node's update.
    buttonStrip->markerShown = [this](const Vec2& p) { showTapHint(p); };
    // Must be checked before the strips are first laid out, because revealOverlay removes entries
    // from the set as it shows them.
    if (!g_newlyUnlockedLevels.empty()) {
        buttonStrip->revealPending = true;
        if (tapHint) {
            tapHint->setVisible(false);
            // showTapHint makes the hand visible but leaves its opacity alone, so zero opacity is
            // what keeps it unseen on a map built with a reveal.
            tapHint->setOpacity(0);
        }
    }
    container->addChild(buttonStrip, 3);

    frontStrip = makeDecorationStrip(text_format_map_front_image, text_format_map_front_lit_image, kFrontGateOffset);
    frontStrip->setPosition(Vec2(kButtonStripX, 0));
    container->addChild(frontStrip, 4);

    const Size size = getContentSize();
    // Reads currentLevel when an arrow is tapped, so later calls of setCurrentLevel are respected.
    auto jump = [this] { scrollToLevel(currentLevel); };
    leftArrow = EffectButton::create(jump, text(text_map_arrow_left_image), text(text_default_string),
                                     text(text_default_string), ui::TextureResType::LOCAL,
                                     Vec2(kArrowInset, size.height / 2), kArrowEdges, kArrowSeconds);
    rightArrow = EffectButton::create(jump, text(text_map_arrow_right_image), text(text_default_string),
                                      text(text_default_string), ui::TextureResType::LOCAL,
                                      Vec2(size.width - kArrowInset, size.height / 2), kArrowEdges, kArrowSeconds);
    for (EffectButton* arrow : {leftArrow, rightArrow}) {
        arrow->clickImmediately = true;
        // Added to this node and not to the container, so the arrows stay in place while the map
        // scrolls beneath them.
        addChild(arrow);
    }
    dirty = true;
}

BackgroundStrip* LevelMapNode::makeDecorationStrip(TextId nameFormat, TextId overlayFormat, int gateOffset)
{
    // Copied into a string that the lambda owns, since the name function is called long after this
    // method returns.
    const std::string format = text(nameFormat);
    BackgroundStrip* strip =
        BackgroundStrip::create([format](int i) { return StringUtils::format(format.c_str(), decorationVariant(i)); },
                                ui::TextureResType::LOCAL);
    strip->cellWidth = kSegmentWidth;
    // The overlay is made once per cell without a picture; its texture depends on the segment and
    // is set at each fill.
    strip->createCellHook = [](Node* cell) {
        Sprite* overlay = Sprite::create();
        overlay->setName(text(text_shine));
        overlay->setAnchorPoint(Vec2(0, 0));
        overlay->setVisible(false);
        cell->addChild(overlay);
    };
    strip->fillCellHook = [this, overlayFormat, gateOffset](Node* cell, int i) {
        revealOverlay(cell, i, overlayFormat, gateOffset);
    };
    return strip;
}

void LevelMapNode::revealOverlay(Node* cell, int segment, TextId overlayFormat, int gateOffset)
{
    auto* overlay = dynamic_cast<Sprite*>(cell->getChildByName(text(text_shine)));
    if (!overlay) return;
    // Uses the same variant as the strip's own image, so the lit picture matches the unlit one
    // beneath it.
    overlay->setTexture(StringUtils::format(text(overlayFormat), decorationVariant(segment)));
    // A reused cell may still show the light of its previous segment.
    overlay->setVisible(false);
    // With 10 levels per segment, segment 2 has gate 17 in the middle strip and 22 in the front
    // one. Segment 0 gets -3 in the middle strip, which the test for gate >= 0 leaves dark.
    const int gate = static_cast<int>(levelsPerSegment) * segment + gateOffset;
    auto it = g_newlyUnlockedLevels.find(gate);
    if (it == g_newlyUnlockedLevels.end()) {
        overlay->setVisible(gate >= 0 && gate <= highestUnlocked());
        return;
    }
    // The overlay is dimmed to 96 while still hidden, so it first appears faint, blinks three
    // times in half a second and then fades up to full.
    overlay->runAction(Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.016f, 96), Show::create(),
                                        Blink::create(0.5f, 3), FadeIn::create(1.0f)));
    // Removing the gate makes the blink happen once; later fills take the branch above and compare
    // with the highest unlocked level.
    g_newlyUnlockedLevels.erase(it);
}

void LevelMapNode::showTapHint(const Vec2& worldPosition)
{
    if (!tapHint) return;
    tapHint->setVisible(true);
    tapHint->stopAllActions();
    // Converted to container space because the hint is a child of the container and has to scroll
    // along with its button.
    const Vec2 q = container->convertToNodeSpace(worldPosition) + Vec2(80, -105);
    tapHint->setPosition(q);
    // MoveTo returns to the fixed point q, so repeated nudges do not drift.
    auto* nudge =
        Sequence::create(MoveBy::create(0.3f, Vec2(-20, 15)), MoveTo::create(0.3f, q),
                         MoveBy::create(0.3f, Vec2(-20, 15)), MoveTo::create(0.3f, q), DelayTime::create(1.0f));
    tapHint->runAction(RepeatForever::create(nudge));
}

void LevelMapNode::setLevelsPerSegment(uint32_t n)
{
    levelsPerSegment = n;
    if (buttonStrip) {
        buttonStrip->levelsPerSegment = n;
        // The current level's button changes place with the segment size, so the marker has to be
        // placed anew.
        buttonStrip->markerPending = true;
    }
    dirty = true;
}

void LevelMapNode::setLevelCount(uint32_t n)
{
    levelCount = n;
    if (buttonStrip) buttonStrip->levelCount = n;
    dirty = true;
}

void LevelMapNode::setCurrentLevel(uint32_t n)
{
    currentLevel = n;
    if (buttonStrip) {
        buttonStrip->currentLevel = n;
        buttonStrip->markerPending = true;
    }
    dirty = true;
}

void LevelMapNode::setScrollMin(float v)
{
    scrollMin = v;
    // Applies the new bound at once, against the other bound as it stands at this moment.
    clampToBounds(false);
}

void LevelMapNode::setScrollMax(float v)
{
    scrollMax = v;
    clampToBounds(false);
}

float LevelMapNode::levelScrollX(uint32_t level)
{
    // Level 0 stands at 132 in its strip, giving -905.5 - 132 = -1037.5. A map 1280 wide adds 640
    // to centre it, which makes -397.5.
    if (buttonStrip) return -kButtonStripX - buttonStrip->levelPosition(level).x;
    const float perSegment = static_cast<float>(std::max<uint32_t>(levelsPerSegment, 1));
    // Before the strip exists the levels are taken as evenly spaced, 181.1 apart at 10 per
    // segment.
    return -kButtonStripX - static_cast<float>(level + 1) * kSegmentWidth / perSegment;
}

// The near bound is applied last, so it wins when the two cross: with scrollMin 500 and scrollMax
// 300, x = -400 becomes -300 and then -500.
float LevelMapNode::clampedX(float x) const { return std::min(std::max(x, -scrollMax), -scrollMin); }

void LevelMapNode::stopScrolling()
{
    // A fling is a scheduled callback while tweens are actions, so both must be stopped; one left
    // running would keep moving the container against the new motion.
    container->unschedule(text(text_key_map_fling));
    container->stopAllActions();
}

void LevelMapNode::setScrollPosition(float x)
{
    container->setPosition(Vec2(x, container->getPositionY()));
    dirty = true;
}

void LevelMapNode::jumpToLevel(uint32_t level)
{
    stopScrolling();
    setScrollPosition(levelScrollX(level) + getContentSize().width / 2);
    clampToBounds(false);
}

void LevelMapNode::scrollToLevel(uint32_t level)
{
    stopScrolling();
    // The target is not clamped here. Near an end of the map the scroll can pass the bound, and
    // the clamp that follows slides it back.
    const float target = levelScrollX(level) + getContentSize().width / 2;
    const float from = container->getPositionX();
    if (from == target) return;
    auto* scroll = ActionFloat::create(kScrollSeconds, from, target, [this](float x) { setScrollPosition(x); });
    container->runAction(Sequence::create(scroll, CallFunc::create([this] { clampToBounds(true); })));
}

void LevelMapNode::scrollBy(float dx) { setScrollPosition(clampedX(container->getPositionX() + dx)); }

void LevelMapNode::clampToBounds(bool animated)
{
    const float x = container->getPositionX();
    const float target = clampedX(x);
    if (target == x) return;
    if (!animated) {
        setScrollPosition(target);
        return;
    }
    container->runAction(ActionFloat::create(kScrollSeconds, x, target, [this](float v) { setScrollPosition(v); }));
}

bool LevelMapNode::isVisibleInTree() const
{
    // A node's own flag says nothing about hidden ancestors, so the whole chain of parents is
    // checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void LevelMapNode::update(float dt)
{
    if (!dirty) return;
    backStrip->update(dt);
    buttonStrip->update(dt);
    middleStrip->update(dt);
    frontStrip->update(dt);
    const float half = getContentSize().width / 2;
    const float centred = levelScrollX(currentLevel) + half;
    const float x = container->getPositionX();
    // For a map 1280 wide, half is 640 and the limit 960. If the current level is centred at x =
    // -397.5 and the container is at -2000, the difference is 1602.5 and the left arrow shows.
    if (centred - x > 1.5f * half)
        leftArrow->show();
    else
        leftArrow->hide();
    if (x - centred > 1.5f * half)
        rightArrow->show();
    else
        rightArrow->hide();
    dirty = false;
}

void LevelMapNode::initTouchListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) {
        // One touch at a time: a second finger is refused until the first is released.
        if (touchActive || !isVisibleInTree()) return false;
        stopScrolling();
        tapCandidate = true;
        touchActive = true;
        tracker.clear();
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (tapCandidate) {
            // The move that crosses the 10 px limit only ends the tap. Dragging starts with the
            // next move and uses that move's delta, so the map does not jump by the distance
            // already covered.
            if (touch->getLocation().distance(touch->getStartLocation()) >= kTapSlop) tapCandidate = false;
            return;
        }
        tracker.push(touch->getLocation());
        scrollBy(touch->getDelta().x * dragFactor);
    };
    auto release = [this](Touch* touch, Event*) {
        // A tap that hits no button also goes through inertia, which ends with the map settled
        // within its bounds.
        if (!(tapCandidate && tapLevelButton(touch))) inertia();
        touchActive = false;
    };
    // Ended and cancelled share one handler, so touchActive is cleared either way; left set, it
    // would block later touches.
    listener->onTouchEnded = release;
    listener->onTouchCancelled = release;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool LevelMapNode::tapLevelButton(Touch* touch)
{
    for (auto& [cell, slots] : buttonStrip->buttons) {
        // Hidden cells keep buttons with old level tags, which must not take a tap.
        if (!cell->isVisible()) continue;
        for (auto& [slot, button] : slots) {
            if (!button->isVisible() || !button->isEnabled()) continue;
            // The bounding box is in the parent's space, so the touch is converted to the cell and
            // not to the button.
            const Vec2 p = button->getParent()->convertToNodeSpace(touch->getLocation());
            if (!button->getBoundingBox().containsPoint(p)) continue;
            // Passes the 0-based level; the button's label shows one more.
            if (levelSelected) levelSelected(LevelButtonStrip::getButtonLevel(button));
            GameUtils::playEffect(text(sfx_click), false, 1, 0, 1);
            return true;
        }
    }
    return false;
}

void LevelMapNode::inertia()
{
    const float v = std::clamp(tracker.getVelocity().x, -flingCap, flingCap);
    g_flingVelocity = v;
    // Deceleration points against the motion. A drag at 5000 is capped to 3000 and slowed by 2000
    // per second, so it runs about 1.5 s and 2250 units if no bound is in the way.
    g_flingDeceleration = deceleration * (v > 0 ? -1.0f : 1.0f);
    container->schedule([this](float dt) { flingStep(dt); }, text(text_key_map_fling));
}

void LevelMapNode::flingStep(float dt)
{
    const float u = g_flingVelocity;
    const float x = container->getPositionX();
    const bool outside = x < -scrollMax || x > -scrollMin;
    const float v = g_flingVelocity + dt * g_flingDeceleration * (outside ? kOutsideBrake : 1.0f);
    g_flingVelocity = v;
    const float next = x + dt * v;
    // The step that would leave the bounds is not taken: the map stays where it is, and the clamp
    // moves it only if it was already outside.
    if (next < -scrollMax || next > -scrollMin) {
        container->unschedule(text(text_key_map_fling));
        clampToBounds(false);
        return;
    }
    setScrollPosition(next);
    // A product of zero or less means the speed has reached zero or changed sign: 20 becomes about
    // -13 after 1/60 s at -2000, which ends the fling. A fling starting at speed 0 ends on its
    // first step for the same reason.
    if (u * v <= 0) {
        container->unschedule(text(text_key_map_fling));
        clampToBounds(true);
    }
}
