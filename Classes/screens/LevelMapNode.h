#pragma once
// LevelMapNode: the horizontally scrolling map of the level-select screen.
//
// The map is a row of segments 1811 x 720, one per levelsPerSegment levels,
// drawn by four cell strips in a container whose x is the scroll position:
// the back strip (the table's cloth, rails and the dotted path), the middle
// strip (things on the cloth), the level buttons and the front strip (lamps
// and things on the near rail). The node's size is the visible area at a
// height of 720; the screen scales it to the visible height.
//
// Scrolling. The player drags the map (a touch must move 10 px before it
// drags; one that never does is a tap on a level button), and on release it
// flings on with the drag's speed (at most flingCap), slowing by
// `deceleration` until it stops, or stopping at once at a bound. The
// container's x stays within [-scrollMax, -scrollMin]; when the bounds cross,
// the near one wins. A touch stops a fling or a scroll tween.
//
// Two jump arrows slide in from the screen edges while the current level
// (the highest unlocked one) lies more than one and a half half-widths off
// the centre to their side; tapping one scrolls back to it in 0.3 s.
//
// Reveal. A segment's middle and front decorations light up for levels
// already unlocked; a gate level in g_newlyUnlockedLevels (10 i - 3 for the
// middle decoration of segment i, 10 i + 2 for the front one) makes that
// light blink in once and leaves the set.
//
// The frame update does its work only while something changed (`dirty`).
// Engine thread only.

#include <cstdint>
#include <functional>
#include <set>

#include "engine/Math.h"
#include "engine/Node.h"
#include "foundation/TextIds.h"
#include "screens/VelocityTracker.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class BackgroundStrip;
class EffectButton;
class LevelButtonStrip;

// Levels unlocked since the map was last built; the map's reveal takes
// entries out as it shows them.
extern std::set<int> g_newlyUnlockedLevels;

class LevelMapNode : public engine::Node {
public:
    static constexpr float kSegmentWidth = 1811;
    static constexpr float kSegmentHeight = 720;
    // The button strip stands half a segment to the right.
    static constexpr float kButtonStripX = 905.5f;
    static constexpr float kTapSlop = 10;
    static constexpr float kScrollSeconds = 0.3f;

    static LevelMapNode* create();
    bool init() override;
    // Lays the cells out at once, so the map's first frame shows it whole.
    void onEnter() override;
    void update(float dt) override;

    void setLevelsPerSegment(uint32_t n);
    void setLevelCount(uint32_t n);
    void setCurrentLevel(uint32_t n);
    void setScrollMin(float v);
    void setScrollMax(float v);

    // The container x that puts the level's button at the map's left edge
    // (half a width more centres it).
    float levelScrollX(uint32_t level);
    // Centres the level at once (within the bounds).
    void jumpToLevel(uint32_t level);
    // Centres the level in a 0.3 s scroll, then settles within the bounds.
    void scrollToLevel(uint32_t level);
    void scrollBy(float dx);
    void clampToBounds(bool animated);
    void setScrollPosition(float x);
    bool isVisibleInTree() const;
    // The visible, enabled level button under the touch takes the tap.
    bool tapLevelButton(engine::Touch* touch);
    void inertia();

    // The game's random step, in unsigned 32-bit arithmetic.
    static uint32_t lcgStep(uint32_t x);
    // 1..4, fixed for each segment index.
    static int decorationVariant(int segment);

    uint32_t levelCount = 200;
    uint32_t levelsPerSegment = 10;
    engine::Node* container = nullptr;
    LevelButtonStrip* buttonStrip = nullptr;
    BackgroundStrip* backStrip = nullptr;
    BackgroundStrip* middleStrip = nullptr;
    BackgroundStrip* frontStrip = nullptr;
    EffectButton* leftArrow = nullptr;
    EffectButton* rightArrow = nullptr;
    bool dirty = true;
    bool touchActive = false;
    bool tapCandidate = true;
    VelocityTracker tracker;
    float dragFactor = 1.0f;
    float flingCap = 3000;
    float deceleration = 2000;
    uint32_t currentLevel = 0;
    float scrollMin = 0;
    float scrollMax = 2147483648.0f;
    std::function<void(int level)> levelSelected;
    engine::Sprite* tapHint = nullptr;

    // The fling in progress, shared by every map.
    static float g_flingVelocity;
    static float g_flingDeceleration;

private:
    void buildMap();
    BackgroundStrip* makeDecorationStrip(TextId nameFormat, TextId overlayFormat, int gateOffset);
    void revealOverlay(engine::Node* cell, int segment, TextId overlayFormat, int gateOffset);
    void showTapHint(const engine::Vec2& worldPosition);
    void initTouchListener();
    void stopScrolling();
    void flingStep(float dt);
    float clampedX(float x) const;
};
