#pragma once
// The level challenge's HUD: shots left, object balls left, the score bar
// towards the level's target with its three star marks, the pocket points
// where items lie, and the one timed action queue through which every
// animated consequence of a shot plays (ActionQueue.h, the mode's).
//
// The panel is the layout of text 426 (children by name: counters 427, 428,
// shots icon 429, the bar 342 as a loading bar in percent, star marks 431 to
// 433, each a node with an "off" and an "on" picture). The counters and the
// bar change only in queued steps, so they follow the order of the shot's
// events; the numbers themselves (shotsLeft, ballsLeft, the player's score
// and stars) change at once.
//
// Score to stars: a third of the target (33.3 %) lights the first mark, two
// thirds (66.6 %) the second, 99.9 % the third; the bar lights each mark as
// it passes it (the third at 99.899994 %, so a bar stopping at 99.9 lights it).
//
// Made by the level challenge, which keeps it and the queue for its life;
// the panel lives on the game screen's HUD. Engine thread only.

#include <array>
#include <functional>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "play/ActionQueue.h"

namespace engine::ui {
class LoadingBar;
}
class BallSprite;
class BallTrayNode;
class Player;
class Table;

class ChallengeHud {
public:
    static constexpr float kStarPercent[3] = {33.3f, 66.6f, 99.9f};
    static constexpr float kBarStarPercent[3] = {33.3f, 66.6f, 99.899994f};
    static constexpr float kFlightToCounter = 0.8f;
    static constexpr float kCounterPop = 0.4f;

    // Where the bar goes for `points` more from `old` of `target`: `changes`
    // false when the bar stays; `stars` -1 when the stars stay.
    struct BarMove {
        bool changes = false;
        float from = 0, to = 0;  // percent
        int stars = -1;
    };
    static BarMove barMove(int old, int points, int target);

    // Loads the panel (null panel, logged, when the layout does not load:
    // the steps then show nothing) for `player`, whose score and stars it
    // keeps; its steps go into `queue`, which the caller owns and runs.
    ChallengeHud(Player* player, ActionQueue& queue);
    ~ChallengeHud();
    ChallengeHud(const ChallengeHud&) = delete;
    ChallengeHud& operator=(const ChallengeHud&) = delete;

    engine::Node* getPanel() const { return panel; }
    // The six pocket centres of the table, on the screen.
    void setPocketPoints(const Table& table);
    // A pocket's centre in the panel's space (where item sprites lie).
    engine::Vec2 pocketPoint(int pocket) const;

    // A new level: the counters show `shots` and `balls`, the bar 0 %, no
    // star; steps already started stop. (The caller empties the queue.)
    void resetLevelHud(int shots, int balls, int target);
    // Queued: `sprite` (when given) flies to the shots counter (0.8 s), then
    // the counter pops to `value` over `pop` seconds.
    void showShots(int value, engine::Node* sprite = nullptr, float pop = kCounterPop);
    // The spare-shot bonus picture (frame 440) at the shots icon, on the panel.
    engine::Node* addBonusSprite();
    // Queued: the balls counter pops to `value`.
    void showBalls(int value);
    // With base -1 the points are added to the player's score; otherwise
    // they are counted from `base` (the caller stored the score). The stars
    // follow at once; queued: `sprite` flown to the bar (after duration x
    // 0.51), then the bar's move over `duration` (after wait x 0.49; a
    // negative wait is the duration).
    void addPoints(int points, int base = -1, engine::Node* sprite = nullptr, float duration = 0.8f,
                   float wait = -1);
    // Clamped to 0..3, stored in the player; marks up to n lit, the others dark.
    void setStars(int n);

    // Queued (0.4 s): a taken item stops pulsing and swells in its pocket.
    void takeUp(engine::Node* item);
    // Queued (0.4 s): the item flies to a point of the screen and goes; then
    // `arrived` (when set) runs.
    void flyItem(engine::Node* item, const engine::Vec2& worldTarget, std::function<void()> arrived);
    // Queued: the item flies to the ball (0.7 s), then the ball, its
    // overlays hidden, flies into the tray (0.8 s).
    void removeBall(engine::Node* item, BallSprite* ball, BallTrayNode* tray);
    static constexpr float kTakeUpWait = 0.4f;
    static constexpr float kItemToBall = 0.7f;
    static constexpr float kBallToTray = 0.8f;

    // A flight of `node` (a child of the panel) to a point of the screen
    // along a bezier arc; removed at the end when `removeAtEnd`.
    void fly(engine::Node* node, const engine::Vec2& worldTarget, float duration, bool removeAtEnd);
    engine::Vec2 shotsCounterPoint() const;
    engine::Vec2 scoreBarPoint() const;
    engine::Vec2 shotsIconPoint() const;

    int getTargetScore() const { return targetScore; }
    std::array<bool, 3> starLit = {};

    engine::Node* getShotsCounter() const { return shotsCounter; }
    engine::Node* getBallsCounter() const { return ballsCounter; }
    engine::ui::LoadingBar* getScoreBar() const { return scoreBar; }
    engine::Node* getStarMark(int i) const { return starMarks[i]; }

private:
    void setBar(float percent);
    void lightMark(int i, bool lit);
    static void popCounter(engine::Node* label, int value, float d);
    engine::Vec2 worldOf(const engine::Node* n) const;

    Player* player = nullptr;
    ActionQueue& actionQueue;
    int targetScore = 0;
    engine::RefPtr<engine::Node> panel;
    engine::Node* shotsCounter = nullptr;
    engine::Node* ballsCounter = nullptr;
    engine::Node* shotsIcon = nullptr;
    engine::ui::LoadingBar* scoreBar = nullptr;
    std::array<engine::Node*, 3> starMarks = {};
    std::array<engine::Vec2, 6> pocketPoints = {};
};
