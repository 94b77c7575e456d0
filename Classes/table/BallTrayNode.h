#pragma once
// BallTrayNode: the rail beside or below the table into which pocketed balls
// roll.
//
// A pocketed ball (BallSprite::sendToTray, through the shot controller's
// tray link) is moved into the tray, set one ball radius before the rail's
// first waypoint and rolls from waypoint to waypoint at 200 points a second
// until it rests on the last one or against the ball in front of it (a click,
// and the centres exactly 2R apart). A ball reset onto the table leaves the
// tray and the balls behind it roll on.
//
// The rail: seven waypoints in the tray picture's own coordinates (origin at
// its lower-left corner), read once from kRailPathFile: comma-separated
// decimal numbers, the first fourteen taken as (x, y) pairs, entry end first.
// Numbers after the fourteenth are ignored; missing ones read as 0, as does a
// field without a number.
//
// Sides (TraySide): 2 below the table (the picture as drawn), 0 beside it on
// the left (turned and mirrored so the rail runs down), 1 and 3 the other
// two. A sliding tray (setTrayEnabled(true)) comes in while balls roll and
// goes out one second after all of them rest, away from the table along the
// side's hide direction.
//
// The tray picture is the sprite frame named by text 53, from the sheet
// kTraySheetFile (loaded here when the frame is not in the cache yet).
// Engine thread only.

#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

class BallSprite;

constexpr const char* kRailPathFile = "rail_path.txt";
constexpr const char* kTraySheetFile = "sheets/ball_tray.json";

using TraySide = int;

struct TrayEntry {
    BallSprite* ball = nullptr;
    int nextPoint = 0;  // index of the waypoint the ball rolls toward
    bool resting = false;
};

// The seven base waypoints, read on first use.
extern std::vector<engine::Vec2> g_railPath;
extern bool g_railPathLoaded;

class BallTrayNode : public engine::Node {
public:
    static BallTrayNode* create();

    BallTrayNode();
    ~BallTrayNode() override;

    bool init() override;
    void update(float dt) override;

    void setSide(TraySide side);
    void setShownPosition(const engine::Vec2& position) { shownPosition = position; }
    // Sliding on or off; also turns rolling on and brings the tray in.
    void setTrayEnabled(bool enabled);

    void addBall(BallSprite* ball);
    void releaseBall(BallSprite* ball);
    void releaseAll();

    // The rail's entry point in the tray's space.
    engine::Vec2 getEntryPoint() const;
    // Where the entry point is in the parent's space once the tray stands at
    // its shown position (also while it is slid out).
    engine::Vec2 getEntryPointInParent() const;

    void startRolling();
    void stopAnimation();
    void show();
    void hide();

    void loadRailPath(TraySide side);
    engine::Vec2 toSideLayout(TraySide side, const engine::Vec2& p) const;
    engine::Vec2 fromSideLayout(TraySide side, const engine::Vec2& p) const;
    engine::Vec2 convertBetweenSides(TraySide from, TraySide to, const engine::Vec2& p) const;

    // Parses rail text into seven points (missing numbers read as 0).
    static std::vector<engine::Vec2> parseRailPath(const std::string& text);

    static constexpr float kRollSpeed = 200.0f;  // points per second
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kHideDelay = 1.0f;

    engine::Sprite* background = nullptr;
    std::vector<engine::Vec2> path;
    std::vector<TrayEntry> entries;
    bool rolling = false;
    bool slides = false;
    bool hidden = false;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    TraySide side = 2;
    engine::Vec2 shownPosition;
    engine::Vec2 hideDirection;
    engine::Rect peekRect;

private:
    void initTouchListener();
    void giveBack(BallSprite* ball);
    float pictureHeight() const;
};
