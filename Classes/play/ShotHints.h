#pragma once
// The level challenge's shot hints: after a shot that does not end the
// level, the skilled planner's shots from the cue ball as it now lies, best
// first (they pick the ball whose marker ring pulses on the next turn and
// the pockets of bonus items); and, once an aim-hint item is taken, the
// lines of the first three suggested pots and combinations drawn on the
// table for the next shot.
//
// Only targets still in play are planned for: a ball an item has just
// removed is still on the table until its flight, but is no target. The
// planner needs the cue ball on the table, so a scratched cue ball is put
// back first (respotScratchedCueBall).
//
// The hint lines: an AimGuideNode on the table (z 23, half opaque, in the
// hint's gold), at the cue ball, each line the aim prediction along the
// suggested aim, a pot's object-ball line running into its pocket. The hint
// is armed by the item and drawn for the next shot only: the shot's start
// clears it and disarms it; a cue ball placed meanwhile redraws it.
//
// Engine thread only.

#include <vector>

#include "engine/Math.h"
#include "engine/RefPtr.h"
#include "play/ShotCandidate.h"
#include "table/AimGuideNode.h"

class BallSprite;
class GameScene;
class Player;
class Table;

class ShotHints {
public:
    static constexpr int kHintLines = 3;
    static constexpr int kGuideZ = 23;
    static constexpr int kGuideOpacity = 128;

    ~ShotHints();

    // The planner's list over the `targets` that are also in `remaining`,
    // in the targets' order; the table as it stands. Empty without a table
    // or a cue ball on it.
    static std::vector<ShotCandidate> plan(const Table* table, const std::vector<BallSprite*>& targets,
                                           const std::vector<BallSprite*>& remaining);
    // plan() over the player's targets into its suggestions.
    static void computeShotSuggestions(GameScene* game, Player& player, const std::vector<BallSprite*>& remaining);
    // A pocketed cue ball back on the table (reset, then the first free spot
    // from the table's centre); false when it was on the table already.
    static bool respotScratchedCueBall(Table& table);
    // The ball a suggestion pots, when it is a direct pot.
    static BallSprite* suggestedBall(const std::vector<ShotCandidate>& suggestions);

    void arm() { armed = true; }
    void disarm() { armed = false; }
    bool isArmed() const { return armed; }
    // Draws the hint for `suggestions` on the table (nothing while not armed).
    void showAimHint(Table& table, const std::vector<ShotCandidate>& suggestions);
    void clearHint();
    // The shot's start: lines away, disarmed.
    void onShotStarted();
    AimGuideNode* getGuide() const { return guide; }
    // The aim points drawn by the last showAimHint, in table pixels.
    const std::vector<engine::Vec2>& getDrawnAims() const { return drawnAims; }

private:
    bool armed = false;
    engine::RefPtr<AimGuideNode> guide;
    std::vector<engine::Vec2> drawnAims;
};
