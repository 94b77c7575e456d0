#pragma once
// The fine-aim wheel: a vertical roller (80 x 420) on the game screen's side
// panel that turns the aim in small steps. A vertical drag turns the aim by
// 1/100 degree per point (upward drags counter-clockwise), scrolls the
// roller's texture with the finger and ticks every 32 points of scroll.
//
// It only reports, through three hooks (the shot controller installs them):
// onBegan when a touch begins inside the 80 x 420 rectangle, onRotate with
// the aim change of each move, onEnded when the touch ends, is cancelled or
// is cut off by setEnabled. A touch that begins outside is not claimed.
// Touches are measured in world points, whatever the wheel's scale.
//
// A sliding panel: it comes in from and goes out to the nearest screen edge.
// Engine thread only.

#include <functional>

#include "ui/SlidingNode.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

// The strip step (its texture origin y / 32, truncated toward zero) at which
// the tick last sounded, shared by every wheel; -1 at load.
extern int g_wheelTickStep;

class FineAimWheel : public SlidingNode {
public:
    static constexpr float kWidth = 80;
    static constexpr float kHeight = 420;
    static constexpr float kRadiansPerPoint = 0.017453292f / 100;
    static constexpr int kTickPoints = 32;

    static FineAimWheel* create();
    ~FineAimWheel() override;

    bool init() override;
    // The listener on or off; a drag in progress ends at once with onEnded,
    // and the rest of that touch does nothing.
    void setEnabled(bool enabled);

    void buildUi();
    void initTouchListener();

    std::function<void()> onBegan;
    std::function<void(float)> onRotate;  // radians of one move
    std::function<void()> onEnded;
    engine::Sprite* strip = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    bool dragging = false;

private:
    void scrollStrip(float dy);
    void endDrag();
};
