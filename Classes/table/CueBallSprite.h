#pragma once
// The cue ball: a ball (number 0) that also carries what the player aims and
// places with: the cue stick, the aim guide, an aim line, two placement rings
// and an animated hand hint, all kept in the ball's parent beside it. Its
// mode decides which of them show:
//
//   mode            stick  guide  aim line  placement ring  blocked ring  hand hint
//   Hidden          hide   -      -         -               -             - (paused)
//   Aim             shown  shown  -         -               -             - (paused)
//   AimDrag         shown  shown  shown     -               -             - (paused)
//   InHand          shown  shown  -         -               -             shown (running)
//   Placing         hide   -      -         shown           -             - (paused)
//   PlacingBlocked  hide   -      -         shown           shown         - (paused)
//
// ("hide" is CueStick::hide, which leaves a stick that is striking alone.)
//
// The stick lies behind the ball, turned to 180 degrees minus the aim angle;
// it keeps its angle during a stroke, and stays where it struck while
// cueStickFollows is false.
//
// While its table simulates a shot, every mode request becomes Hidden.
//
// The ball can be dragged by touch for ball in hand: a touch within 135
// points of its centre is claimed (and swallowed) and reported through
// onGrab, onDrag and onDrop, which the table installs. setEnabled(false)
// during a drag ends it with onDrop; the rest of that touch is then ignored.
//
// Z orders in the parent: cue stick 21, aim guide, aim line, placement ring
// and hand hint 19, blocked ring 20; the ball 15 and its highlight 16 (above the object
// balls) in the normal order.

#include <functional>

#include "engine/Math.h"
#include "engine/RefPtr.h"
#include "table/BallSprite.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class AimGuideNode;
struct AimInfo;
class CueStick;
class Table;

enum class CueBallMode : int { Hidden = 0, Aim = 1, AimDrag = 2, InHand = 3, Placing = 4, PlacingBlocked = 5 };

class CueBallSprite : public BallSprite {
public:
    // Ball 0's picture, its body, the drag listener; null when the picture
    // does not load.
    static CueBallSprite* create(float radius, const engine::Vec2& position, Physics* physics);
    CueBallSprite();
    ~CueBallSprite() override;

    // The ball's own overlays, then the guide, aim line, rings and hand hint
    // (each made once); ends in mode Hidden.
    void createOverlays(engine::Node* parent) override;
    void setOrder(bool sunk) override;
    // The ball's overlays, then the guide, rings and hand hint to the ball's
    // centre, the stick (while it follows) and the aim line (when shown)
    // turned to the aim.
    void updateOverlays() override;

    void setCueBallMode(CueBallMode m);
    CueBallMode getCueBallMode() const { return mode; }
    // Takes an aim prediction: the angle, the guide redrawn around the ball,
    // the stick turned. Nothing during a stroke.
    void setAim(const AimInfo& aim);
    // The drag listener on or off; a drag in progress ends with onDrop.
    void setEnabled(bool enabled);
    void createDragListener();

    static constexpr float kGrabDistance = 135.0f;

    std::function<void()> onGrab;
    std::function<void(engine::Touch*)> onDrag;
    std::function<void()> onDrop;

    // Held, so that a cue ball that outlives its parent never drives freed nodes.
    engine::RefPtr<engine::Sprite> handHint;
    engine::RefPtr<engine::Sprite> placementRing;
    engine::RefPtr<engine::Sprite> blockedRing;
    engine::RefPtr<engine::Sprite> aimLine;
    engine::RefPtr<CueStick> cueStick;
    engine::RefPtr<AimGuideNode> aimGuide;
    CueBallMode mode = CueBallMode::Hidden;
    bool dragging = false;
    engine::EventListenerTouchOneByOne* dragListener = nullptr;
    float cueAngle = 0;  // radians, from the last aim taken
    // False from the stroke's hit until the stroke ends: the stick stays put.
    bool cueStickFollows = true;
    // The table the ball lies on (set by it, cleared when it goes); its
    // simulation forces mode Hidden.
    Table* table = nullptr;

private:
    void createHandHint(engine::Node* parent);
};
