#pragma once
// The planner of the level challenge's hints: every shot family into one
// list, each candidate rated from the planner's number tables (g_skillTable
// row 6, g_skillShotParams 30 to 33: SkillTables.h), best first, and a shot
// picked with a small, controlled chance of not taking the best one.
//
// Made over the player's target balls, asked once and deleted. directShots
// holds the merged, sorted list after chooseShot.
//
// Rating (table pixels; W x H the table, D its diagonal), by kind weight
// 1 direct, 0.4 chain, 0.2 contact, 0.05 cushion (any other kind scores -10):
//   distance  P30 (1 - 4 run / D)                          (a loss x 0.2)
//   corner    P31 (1 - 4 e / H), e the ball's distance to the nearer
//             cushion of that corner                       (a loss x 0.3;
//             chains, and cushion shots that gain, x 0.1)
//   middle    P32 (cos(4.5 theta) / 2 - (cut + 0.5) / 2), theta the angle of
//             the ball from the pocket's axis (4.5 theta at most pi)
//   cut       P33 (-cut - 0.3) / 0.7                       (a loss x 1.2)
// Before the text table is first read the tables are zero: every score is 0
// and the list keeps its order.

#include <vector>

#include "play/ComputerPlayer.h"

class SkilledComputerPlayer : public ComputerPlayer {
public:
    static constexpr int kSkillRow = 6;
    // Each step down the list needs a draw below 0.3^k, and never passes a
    // candidate this far behind the best.
    static constexpr float kPickChance = 0.3f;
    static constexpr float kPickGap = 40;

    explicit SkilledComputerPlayer(const PlanTable& table, GameScene* game = nullptr);

    int getPlayerKind() const override { return kPlayerSkilled; }

    // Direct pots and combinations, else three-ball chains, else contacts,
    // else cushion shots, rated, sorted and picked (one draw), with power and
    // spin, cuePosition the cue ball's. With no candidate at all the cue ball
    // goes for an open pocket.
    ShotCandidate chooseShot() override;
    // Power from the cut and the distance (kinds 1, 2) or a chance of a
    // strong stroke (others), and by chance some side spin and draw (never
    // for cushion shots); 5..100.
    void choosePowerAndSpin(ShotCandidate& shot) override;
    // The skilled planner aims true: only the power rises by 40 x T[0].
    void addAimError(ShotCandidate& shot) override;
    // n values spread evenly over lo..hi, nearest the middle first.
    void sampleRange(double lo, double hi, double* out, int n) override;

    void rescoreShot(ShotCandidate& shot) const;
    void rescoreShots(std::vector<ShotCandidate>& list) const;
    // Highest score first.
    static void sortByScore(std::vector<ShotCandidate>& list);
    // Which entry of a sorted list the draw u (0..1) picks.
    static int pickCandidate(const std::vector<ShotCandidate>& sorted, float u);
};
