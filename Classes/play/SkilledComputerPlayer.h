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
//
// The timed turn (SkilledComputerPlayerTurn.cpp). startTurn plays a whole
// shot through the controls the way a person would: it plans on the table as
// it is, then simulate lays the steps out on a timeline, each after a random
// pause (randomDelay, shortened by the skill row's speed-up):
//   think           0.4..2 s (1..5 s at the break; now and then 9..28 s)
//   ball in hand    the cue ball glides to its planned spot
//   glance          sometimes the cue turns to another candidate first
//   aim             the cue turns onto the shot's line
//   spin            the tip offset moves to the shot's, if it has one
//   power           the power rises from 0
//   strike          Player::playShot, then the turn ends
// Every movement overshoots a little, then settles (tweenFloat,
// tweenPoint), in a few steps per second. Steps are one-shot timers of the
// engine's scheduler on this object (keys text 737 and 736 with counters
// 1..1000000); stop, clear and the destructor cancel them. Nothing of the
// game starts a turn: the level challenge only asks for hints.
//
// Random draws: the C library's rand() (scaled to [0, 1)), as every draw of
// the planner, so a seeded test plays the same turn each time.

#include <functional>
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
    // Cancels every pending step of a turn.
    ~SkilledComputerPlayer() override;

    int getPlayerKind() const override { return kPlayerSkilled; }
    // ComputerPlayer::clear, then every pending step cancelled.
    void clear() override;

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

    // --- The timed turn (SkilledComputerPlayerTurn.cpp) ---
    using Ticker = std::function<void(bool last, float progress, int tick)>;

    // Nothing without controls and a table. Otherwise: the selected cue, the
    // aim at the nearest ball, the touch controls off; the plan of the table
    // as it is (in hand at the break a safety shot, in hand otherwise a spot
    // near a ball, else chooseShot), the cushion trim and the aim error;
    // then the script of that shot, kept in turnShot.
    void startTurn() override;
    // Lays the steps of `shot` out on a timeline starting `skipTo` seconds
    // in: a step whose time is not after skipTo is applied at once, in order;
    // each later one runs (its time - skipTo) seconds from now. onDone, when
    // set, runs 1 s after the strike. Returns the strike's time on the
    // timeline. Nothing (0) without controls and a table.
    float simulate(const ShotCandidate& shot, std::function<void()> onDone, float skipTo);
    // fn once after max(0, delay) seconds; nothing for an empty fn.
    void callAfter(float delay, std::function<void()> fn);
    // fn every 1 / rate seconds (at least a frame; 0.8 duration when the
    // duration is shorter), as many whole times as fit in the duration (at
    // least once): fn(last, tick / count, tick). Nothing for a duration or
    // rate that is not positive, or an empty fn.
    void runTicker(float duration, float rate, Ticker fn);
    // From `from` to `to` + jitter x (2u - 1) over firstPart, then on to `to`
    // over secondPart; each part ends 0.016 s early, so the two never meet.
    // A second part too short to step lands on `to` at once.
    void tweenFloat(float firstPart, float secondPart, float from, float to, float jitter, float rate,
                    std::function<void(float)> fn);
    // The same for a point, overshooting by `jitter` in a random direction.
    void tweenPoint(float firstPart, float secondPart, const engine::Vec2& from, const engine::Vec2& to, float jitter,
                    float rate, std::function<void(const engine::Vec2&)> fn);
    // lo + c (hi - lo) - k (T2 + T3 d1 + T11 d2) with c, d1 and d2 draws (c
    // in [0, 1), d in [-1, 1)), T the skill row; never below 0.1.
    float randomDelay(float lo, float hi, float k) const;
    // Every pending step cancelled, then Player::endTurn.
    void stop();

    // The turn's own plans. In hand at the break: a contact shot at the ball
    // nearest the spot (30 % of draws near the cue ball, else the placement
    // search's), aimed at the first ball on that line, full or nearly full
    // power.
    ShotCandidate planSafetyShot();
    // In hand: the placement search's spot, moved by a random share of its
    // gap to the nearest ball and turned round that ball by a random angle
    // (kept when it stays free), and chooseShot from there.
    ShotCandidate planNearBallPlacement();
    // A cushion-first shot off the break: the aim turned by up to 0.03 rad
    // about the cue ball, most for a line that meets its first cushion
    // glancingly.
    void trimCushionAim(ShotCandidate& shot) const;

    ShotCandidate turnShot;  // the shot of the turn in play

private:
    // Turns the aim from where it is onto `angle`, the shorter way round.
    void turnAim(float angle, float firstPart, float secondPart, float rate);
    float angleFromCueBall(const engine::Vec2& point) const;
    // The cue ball to p (table pixels), kept where ball in hand may go.
    void moveCueBall(const engine::Vec2& p);
    // The spot (pixels) of the ball nearest `spot` other than the cue ball,
    // and its distance; false when no ball is on the table.
    bool nearestBallTo(const engine::Vec2& spot, engine::Vec2& at, float& distance) const;
    void cancelSteps();
};
