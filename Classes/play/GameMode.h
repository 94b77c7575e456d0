#pragma once
// The base of the game modes: the players, the sixteen table balls by
// number, the run of consecutive pots, and the turn flow.
//
// A match: startMatch restarts the rack (table reset or first rack, players
// cleared, the shot record reset for the break, targets given, the cue ball
// in hand, the aim at the nearest ball, power and spin zero), then the first
// turn begins, after the start banner when showBanner is set (the controls
// are off meanwhile). A turn: setTurn announces it (a toast by who shoots and
// who shot before), makes the player the shooter and the current player, and
// starts the player's turn (a human's brings the controls back). When the
// balls of a shot rest, the shot controller asks judgeShot, once per shot;
// the mode reads g_shotRecord, may give ball in hand, resets the record and
// continues, or ends the game through GameScene::result.
//
// This base is a whole mode of its own: one human player, every object ball
// a target, a scratch gives ball in hand, a pot continues the turn, and the
// last ball ends the game. The level challenge, the tutorial and the editor
// derive from it.
//
// A plain object made with new by the game screen, which deletes it; its
// constructor runs before any widget of the screen exists, so nothing here
// touches the table before startMatch. Listeners a mode needs go through
// addModeListener, so no event ever reaches a mode or a screen that is gone.
// Engine thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "play/Player.h"
#include "table/ShotJudge.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
}  // namespace engine

class BallSprite;
class GameScene;

class GameMode : public ShotJudge {
public:
    using Continuation = std::function<void()>;  // may be empty

    explicit GameMode(GameScene* scene);
    // Removes the mode's listeners and deletes the players; the shot record
    // forgets its balls, shooter and first ball hit.
    virtual ~GameMode();
    GameMode(const GameMode&) = delete;
    GameMode& operator=(const GameMode&) = delete;

    virtual void startMatch();
    virtual void startMatchWith(Player* first);
    virtual void restart();
    virtual void beginFirstTurn();
    // The controls off, the banner (frame text 348) grows and fades over 1 s,
    // then the continuation; without the frame the continuation runs at once.
    virtual void showStartBanner(Continuation continuation);
    void judgeShot() override;
    // Player 1 when it is the local human, else player 2 when it is, else null.
    Player* getLocalHumanPlayer() override;
    // The table reset (or the first rack), then every object ball moved by
    // up to 0.09 px each way, so no two racks are the same to the bit.
    virtual void resetTable();
    // The fifteen balls in a triangle, apex (ball 7) at 0.7 W on the middle
    // line pointing at the head of the table, and the table's cue ball.
    // Each ball's first spot is its home.
    virtual void rackBalls();
    // respotBall(ball, its home, scene, true).
    virtual void respotBallAtHome(BallSprite* ball);
    // One human player (its own opponent) and the default HUD panel; later
    // calls clear the players.
    virtual void initPlayer();
    // Clears the players of an earlier match (player 2 only when there is
    // one); false when there are none yet, for initPlayer to make them.
    bool clearPlayers();
    // Clears the shot record for the next shot; breakShot := `breakShot`;
    // localHumanShooting, ballInHand and the shooter stay.
    virtual void resetShotRecord(bool breakShot);
    virtual void setTurn(Player* player);
    // Every object ball of the table is player 1's target, in table order.
    virtual void assignTargetBalls();
    // The pot counted into the streak and the best streak; the continuation
    // after the prompts on screen have had their time.
    virtual void scoreShot(Continuation continuation);
    virtual void continueTurn();
    virtual void passTurn();

    // localHumanShooting, then the turn toast and sound (by the new player's
    // kind and the current player's).
    void announceTurn(Player* player);
    // ShotRecord::ballInHand := flag; when set, the cue ball goes back to its spot.
    void setBallInHand(bool flag);
    // Listens for a custom event while both this mode and its game screen
    // are there: the listener has the screen's scene-graph priority (nothing
    // reaches it while the screen is not running) and the mode removes it
    // when it goes. Null (nothing listens) without a screen.
    engine::EventListenerCustom* addModeListener(const std::string& eventName,
                                                 std::function<void(engine::EventCustom*)> onEvent);

    // Ball placement, in table pixels of the scene's table area (W x H):
    // Puts `ball` on the first free spot from `wanted` (Table::findFreeSpot:
    // left, right, down, then up in steps of R/2; where the upward search
    // ended when nothing is free). With `reset` the ball is first brought
    // back into play (BallSprite::reset). Nothing without a table.
    static void respotBall(BallSprite* ball, const engine::Vec2& wanted, GameScene* scene, bool reset);
    // Inside the cushions by R + 0.2, and not right of 0.25 W at the break.
    engine::Vec2 clampCueBallPlacement(const engine::Vec2& p) const;
    // (0.25 W, 0.5 H).
    engine::Vec2 getHeadSpot() const;
    // The ball's picture: `name`, or its numbered picture when `name` is
    // empty; smoothed, drawn with straight alpha.
    static void setBallTexture(BallSprite* ball, const std::string& name);
    static void setBallTextures(const std::vector<BallSprite*>& list, const std::string& name);

    Player* player1 = nullptr;
    Player* player2 = nullptr;
    Player* currentPlayer = nullptr;
    Player* startingPlayer = nullptr;
    BallSprite* balls[16] = {};
    GameScene* scene = nullptr;
    bool showBanner = true;
    int streak = 0;

private:
    std::vector<engine::EventListenerCustom*> modeListeners;  // retained
};
