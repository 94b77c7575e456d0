#pragma once
// The billiard table the game screen shows: the table image, six pocket
// sprites, the table area in whose space every ball lives, the balls with the
// cue ball, and the table's shot simulation (Physics). It takes the cue
// strike, steps the simulation once a frame while a shot runs, ends the shot
// when it rests, and resets the balls. Owners hear what happens through the
// hooks.
//
// Spaces. The table area is a child node whose origin is the lower-left
// corner of the playing surface, y up, sized by g_tableSpec (992 x 492).
// Balls, overlays, pocket sprites and the table image are its children. The
// Table's own content size is the style's outer rectangle scaled to that
// space; the game screen places and scales the Table as a whole.
//
// Z orders in the table area: pocket sprites 0, table image 10 (its pocket
// holes are transparent, so the pocket sprites and sinking balls show
// through), balls and their overlays 7 to 21, a tap marker 12.
//
// Touches (Table.cpp's companion TableTouch.cpp): a touch on the table that
// never moves more than 20 points from where it began is a tap, which aims at
// an object ball near it or at the tap point (onAimAt); a longer one is a
// drag that turns the aim around the cue ball (onAimRotate with the rotation
// since the touch began, then onAimEnd). The table only measures and
// reports. For ball in hand, the cue ball's drag follows the finger inside
// the allowed area, shows whether its spot is blocked, and on release slides
// to the nearest free spot.
//
// Lifetime: the table retains its balls, so a ball that has rolled into the
// tray (another parent) stays valid for the table's whole life. Destroying
// the table destroys its world; the balls lose their bodies first, and the
// cue ball forgets the table.

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RefVector.h"
#include "table/BallSprite.h"
#include "table/Physics.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

class CueBallSprite;

using TableStyleKind = int;

// One look of the table: the image and where in it (image pixels, origin at
// the image's lower left) the playing surface and the part the node covers lie.
struct TableStyle {
    std::string name;
    std::string image;
    TableStyleKind kind = 0;
    engine::Rect playRect;
    engine::Rect outerRect;
};

// Every table style of the process. Empty at load; the first table (or
// style query) adds the default style.
extern std::vector<TableStyle> g_tableStyles;

// The current table touch still counts as a tap.
extern bool g_tableTapPending;

class Table : public engine::Node {
public:
    // new, init, autorelease; null when init fails.
    static Table* create();
    Table();
    ~Table() override;

    // Table area, image, world, default style, cue ball at the head spot,
    // touch listener, per-frame update.
    bool init() override;

    // Applies a style: area size from g_tableSpec, the image scaled so that
    // its play rectangle lands exactly on the table area, the node's content
    // size from the outer rectangle, then the pockets.
    void loadTexture(const TableStyle& style);
    void loadTexture(const std::string& image, TableStyleKind kind, const engine::Rect& playRect,
                     const engine::Rect& outerRect);
    void layoutPockets();
    // Pocket centres moved towards the table: corners 8 px, middles 18 px.
    void getPocketMarkPositions(engine::Vec2 out[6]) const;

    // Distances from the table area to the node's edges, in the node's space.
    struct Margins {
        float top = 0, right = 0, bottom = 0, left = 0;
    };
    Margins getMargins() const;
    // (W/4, H/2) of the table area: the cue ball's start spot.
    engine::Vec2 getHeadSpot() const;

    // A ball with a random picture turn, its overlays in the table area.
    BallSprite* addBall(BallNumber number, const engine::Vec2& p);
    // Makes the cue ball at p once; later calls only move its home spot (it
    // goes there at its next reset).
    CueBallSprite* placeCueBall(const engine::Vec2& p);

    // The strike: force 0..100, aim angle in radians, spin offset in metres
    // (x side, positive to the right of the shot; y follow or draw).
    void shoot(float force, float angle, const engine::Vec2& spinOffset);
    void startSimulation();
    void onAllStopped();
    // While a shot runs: one step of the simulation by the animation interval
    // (read once per process); when no ball moved in it, the shot ends. The
    // frame's dt is ignored.
    void update(float dt) override;
    // Stops a shot, sends every ball home (the cue ball too), cue ball to Aim.
    void reset();

    // Magenta cushion and balls, orange pockets, in a draw node of the table area.
    void drawPhysicsDebug();

    // Copies of the styles of kind 1, respectively 0.
    static std::vector<TableStyle> getStylesOfKindOne();
    static std::vector<TableStyle> getStylesOfKindZero();
    static void ensureDefaultStyle();

    // --- Touches and ball in hand (TableTouch.cpp) ---
    void initTouchListener();
    // The touch listener on or off; a touch in progress ends with onAimEnd.
    void setEnabled(bool enabled);
    // Rotation around the cue ball since the touch began (not wrapped).
    float getDragRotation(engine::Touch* touch) const;
    // Rotation of the touch's last move around the cue ball.
    float getDragStepRotation(engine::Touch* touch) const;
    float getAngleToTouch(engine::Touch* touch) const;
    float getAngleToBall(const BallSprite* ball) const;
    // The object ball a tap picks: the first under the touch (within R), else
    // the nearest within 1.6 R; shows the tap marker on it.
    bool pickBallNearTouch(float* angleOut, engine::Touch* touch);
    // Inside the cushions, and behind the head quarter at the break.
    engine::Vec2 clampCueBallPlacement(const engine::Vec2& p) const;
    // A spot (metres) too near an edge or touching another ball on the table.
    bool isSpotBlocked(const engine::Vec2& pMetres, const BallSprite* ball) const;
    // The first free spot for `ball` from `wanted`, trying left, right, down,
    // then up in steps of R/2; when every way is blocked, where the upward
    // search ended (it may be blocked).
    engine::Vec2 findFreeSpot(const BallSprite* ball, const engine::Vec2& wanted) const;
    // Puts the ball at findFreeSpot(ball, wanted).
    void respotBall(BallSprite* ball, const engine::Vec2& wanted);

    // Hooks, each called only when set.
    std::function<void()> onShot;
    std::function<void()> onStopped;
    std::function<void()> onReset;
    std::function<void()> onTouchBegan;
    std::function<void(float)> onAimRotate;  // radians since the drag began
    std::function<void(float)> onAimAt;      // an aim angle, radians
    std::function<void()> onAimEnd;
    // The dropped cue ball has its new spot: redraw the aim from there.
    // Runs before onCueBallPlaced; the shot controller installs it.
    std::function<void()> onCueBallMoved;
    std::function<void()> onCueBallPlaced;

    TableStyle style;
    engine::Node* tableArea = nullptr;
    engine::Sprite* pocketSprites[6] = {};
    engine::Sprite* tableSprite = nullptr;
    bool isTouching = false;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::RefVector<BallSprite> balls;  // in the order added, the cue ball among them
    CueBallSprite* cueBall = nullptr;
    Physics physics;
    bool isSimulating = false;
    bool tapPicksBall = true;
    bool tapAims = true;
    bool dragAims = true;

private:
    // The centre the aim turns around: the cue ball's, or the origin without one.
    engine::Vec2 cueBallPosition() const;
    void installCueBallHooks();
    void onTableTouchEnded(engine::Touch* touch);
    void adoptBall(BallSprite* ball);
};
