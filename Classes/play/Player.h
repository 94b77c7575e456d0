#pragma once
// Everyone who can take a turn: the human player of the level challenge, the
// human player of the tutorial and the editor, and the computer shot
// planners, which plan hints and guide lines but never take a turn in play.
// A player keeps the balls it may pot, its pots, its running counters, its
// score and stars, and the planner's suggestions for its next shot.
//
// A plain polymorphic class (not reference counted): made with new and
// deleted by its owner, the game mode or the planner's caller. The shot
// controller sees the player who shoots as a Shooter: its targets, its pots
// and the end of its turn.

#include <vector>

#include "play/ShotCandidate.h"
#include "table/Shooter.h"

class BallSprite;
class GameScene;
class PlayerControls;

// What getPlayerKind answers.
enum PlayerKind : int {
    kPlayerComputer = 0,  // the plain shot planner
    kPlayerHuman = 1,     // the local human, in every mode
    kPlayerSkilled = 2    // the planner of the level challenge's hints
};

class Player : public Shooter {
public:
    // Counters zero, no targets or suggestions, no opponent.
    explicit Player(GameScene* game);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Bracket the player's turn: the mode starts it, the strike ends it.
    virtual void startTurn();
    void endTurn() override;
    virtual int getPlayerKind() const = 0;
    // Counters, flags and targets back to zero; suggestions, opponent and
    // turnEnded stay.
    virtual void clear();
    // Plays a planned shot through the controls: the cue ball to the shot's
    // spot when it is in hand, then aim, spin, power and the strike.
    virtual void playShot(const ShotCandidate& shot);

    Player* getOpponent() const { return opponent; }
    void setOpponent(Player* p) { opponent = p; }
    GameScene* getGame() const { return game; }
    void setGame(GameScene* g) { game = g; }
    int getCombo() const { return combo; }
    void setCombo(int v) { combo = v; }
    int getBestStreak() const { return bestStreak; }
    void setBestStreak(int v) { bestStreak = v; }
    bool getFirstRunFlag() const { return firstRunFlag; }
    void setFirstRunFlag(bool v) { firstRunFlag = v; }
    int getScore() const { return score; }
    void setScore(int v) { score = v; }
    int getStars() const { return stars; }
    void setStars(int v) { stars = v; }
    int getAuxValue() const { return auxValue; }
    void setAuxValue(int v) { auxValue = v; }
    const std::vector<ShotCandidate>& getSuggestions() const { return suggestions; }
    void setSuggestions(const std::vector<ShotCandidate>& list) { suggestions = list; }
    PlayerControls* getControls() const { return controls; }
    void setControls(PlayerControls* c) { controls = c; }

    // The ball of `balls` other than `from` that is on the table and
    // strictly nearest to it (of equal ones the earlier); null when none is.
    static BallSprite* findNearestBall(const BallSprite* from, const std::vector<BallSprite*>& balls);
    // findNearestBall from the table's cue ball over targets; null without a table.
    BallSprite* getBallNearestCueBall() const;

    // Also the Shooter's: targets (the balls this player may pot, not owned)
    // and potCount (own balls pocketed).
    Player* opponent = nullptr;        // who takes over (the player itself in every mode)
    GameScene* game = nullptr;         // not owned
    int combo = 0;
    int bestStreak = 0;     // the longest run of pots in this game
    bool firstRunFlag = false;  // set at the first pot of a game
    int score = 0;
    int stars = 0;          // 0..3
    int turnEnded = 0;      // as a bool
    std::vector<ShotCandidate> suggestions;  // best first

protected:
    PlayerControls* controls = nullptr;  // not owned

private:
    int auxValue = 0;
};
