#pragma once
// The geometric shot planner: a player that never takes a turn in play. The
// level challenge's hints and the tutorial's guide line make one over the
// table, ask it for shots and delete it.
//
// It plans on a PlanTable (a still picture of the table, in table metres)
// and lists candidate shots by family, each family into its own list:
//   direct pots        the cue ball pots a target ball              kind 1
//   chains             the cue ball sends a target onto another
//                      (combination) or through two more (three-ball)
//                      that drops                                    kind 2
//   plain contacts     a clear line to a target ball, turned around
//                      balls in the way, no pot                      kind 3
//   cushion-first      off one or two cushions, onto a target ball
//                      or potting it                                 kind 4
// Each family keeps every shot it finds and answers its best one (lowest
// cutCosine, ties keep the first found; of cushion shots the first pot, else
// the first contact, one cushion before two) or an empty candidate (kind 0,
// pocket -1). chooseShot always answers a shot.
//
// A pot is tried over a window of cut angles that sends the ball between the
// pocket's jaws (ShotGeometry::goal), ten trial angles in sampleRange's
// order; the first angle whose ghost ball lies on the table, whose cut is not
// thinner than kThinnestCut, whose paths are clear and after which the cue
// ball does not follow into a pocket, wins.
//
// Planning uses the cue ball where the picture has it and needs it on the
// table: with the cue ball off the table every family finds nothing and
// chooseShot answers an empty candidate. Whoever plans after a scratch puts
// the cue ball back first.
//
// The generator of the small random choices is the C library's rand(), so a
// test seeds it with srand().

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "play/PlanTable.h"
#include "play/Player.h"
#include "play/ShotCandidate.h"
#include "table/ShotGeometry.h"

// One reflected copy of the table for cushion shots: i and j say across which
// edges of mirrorBounds it lies (-1 left or bottom, 1 right or top, 0 none).
struct MirrorImage {
    int i = 0;
    int j = 0;
};

class ComputerPlayer : public Player {
public:
    static constexpr int kTrialAngles = 10;
    static constexpr float kThinnestCut = -0.08f;
    // The far, thin direct shot that the base choice passes over.
    static constexpr float kFarTravel = 9.375f;
    static constexpr float kThinCut = -0.4f;
    static constexpr float kCushionCut = -0.4f;
    static constexpr float kSweepScale = 0.99489489f;
    static constexpr int kContactTurns = 6;

    explicit ComputerPlayer(const PlanTable& table, GameScene* game = nullptr);
    ~ComputerPlayer() override;

    // Puts the cue ball in hand on its spot, plans with the virtual steps,
    // then turns the aim, sets spin, raises the power and strikes through the
    // controls; its turn ends with the strike. Nothing without controls.
    void startTurn() override;
    int getPlayerKind() const override { return kPlayerComputer; }
    // Player::clear, then the candidate lists emptied.
    void clear() override;

    // The planner's own steps, which the skilled planner overrides.
    // Direct pot when there is a good one, else the first family that finds
    // something (chains, three-ball chains, contacts, cushion shots), else a
    // far thin pot, else a shot towards the first target on the table.
    virtual ShotCandidate chooseShot();
    // Power from the cut and the distance, a little side spin and draw.
    virtual void choosePowerAndSpin(ShotCandidate& shot);
    // Turns the aim about the cue ball by up to 0.3 degrees (skill level 0)
    // or 0.15 (level 1); none at level 2.
    virtual void addAimError(ShotCandidate& shot);
    // n values spread evenly over lo..hi (both included), nearest zero first.
    virtual void sampleRange(double lo, double hi, double* out, int n);

    // Empties the four candidate lists.
    void clearCandidates();
    // The families, each into its own list (refilled on every call).
    // Every target the cue ball can pot, into every pocket: directShots.
    ShotCandidate findDirectShots();
    // Cue ball -> target a -> target b -> pocket: chainShots.
    ShotCandidate combination();
    // Cue ball -> a -> b -> c -> pocket: chainShots. Its cut is the product
    // of the three links' cuts.
    ShotCandidate findThreeBallShots();
    // A line on which a target is the first ball the cue ball meets: straight
    // at its centre (cut -1), else turned past up to five balls in the way
    // (cut 0, aimed at the contact point): contactShots.
    ShotCandidate touch();
    // Off one or two cushions onto the ghost ball of a target's straight run
    // into a pocket, else onto the target full: cushionShots.
    ShotCandidate findCushionShots();

    // Can ball `shooter` pot ball `object` between the jaws (metres)? On
    // success `out` gets the ghost point, the cut and the run to the mouth
    // line. Balls are indices into the plan; `ignored` (or -1) blocks nothing.
    bool evaluatePotShot(int shooter, int object, const engine::Vec2& jawA, const engine::Vec2& jawB,
                         ShotCandidate& out, int ignored = -1);
    // The same sending `object` to a point instead (the ghost point of the
    // next ball of a chain); the run is the distance to that point.
    bool evaluatePotShot(int shooter, int object, const engine::Vec2& target, ShotCandidate& out, int ignored = -1);

    // The cue ball into the first pocket it can roll into, else makeRandomShot.
    ShotCandidate aimAtOpenPocket();
    // Towards a random point of the table.
    ShotCandidate makeRandomShot();

    // --- Cue ball in hand (ComputerPlayerPlacement.cpp) ---
    // A spot (metres) where a ball would lie too near a cushion or on a ball
    // of the table other than `ignored` (an index, or -1) that is on the table.
    static bool isSpotBlocked(const engine::Vec2& spot, const PlanTable& table, int ignored);
    // A spot (table pixels) for the cue ball behind a target ball with a clear
    // line to a pocket, else a random free spot; at the break a spot above or
    // below the cue ball. (0, 0) without a cue ball.
    static engine::Vec2 findCueBallPlacement(const PlanTable& table);
    // Moves the cue ball to that spot (unless it is (0, 0)).
    static void placeCueBall(PlanTable& table);
    void placeCueBall();

    // --- Cushion images (ComputerPlayerLines.cpp) ---
    void mirrorTable();
    void addMirrorImage(int i, int j);
    // p reflected across mirrorBounds' left (i = -1) or right (1) edge and its
    // bottom (j = -1) or top (1) edge; 0 keeps that coordinate.
    engine::Vec2 mirrorPoint(const engine::Vec2& p, int i, int j) const;

    const PlanTable& getPlanTable() const { return plan; }
    // The point aimed at for each pocket of a table, metres, in pocket order:
    // corner pockets one ball radius in from both cushions, middle pockets on
    // the rail.
    static void pocketAimPointsOf(const TableSpec& spec, engine::Vec2 out[6]);

    float ballRadius = 0;         // metres, a little under the true radius
    engine::Rect centreArea;      // where a ball centre may lie, metres
    PocketMouth pocketMouths[6];  // metres
    engine::Vec2 pocketAimPoints[6];
    std::vector<ShotCandidate> directShots;
    std::vector<ShotCandidate> chainShots;
    std::vector<ShotCandidate> contactShots;
    std::vector<ShotCandidate> cushionShots;
    std::vector<MirrorImage> mirrorImages;
    engine::Rect mirrorBounds;  // the table inset by the ball radius: the mirror lines

protected:
    // rand() scaled into [0, 1), in single precision.
    static float unitRandom();
    const engine::Vec2& positionOf(int i) const { return plan.balls[i].position; }
    // On the table, not the cue ball: a ball a shot can be about.
    bool isPlayable(int i) const;
    bool cueBallOnTable() const;
    engine::Vec2 cueBallPixels() const;
    static const ShotCandidate& bestOf(const std::vector<ShotCandidate>& list);
    // The first ball (index, else -1) that a ball of radius r moving from p
    // along the unit vector dir meets, other than `skip`; its distance in t.
    int firstBallMet(const engine::Vec2& p, const engine::Vec2& dir, float r, int skip, float& t) const;

    PlanTable plan;

private:
    bool isPathBlocked(const engine::Vec2& c, const engine::Vec2& o, const engine::Vec2& g, const engine::Vec2& p,
                       int shooter, int object, int ignored) const;
    bool cueBallFollows(const engine::Vec2& g, const engine::Vec2& o, const engine::Vec2& c) const;
    bool evaluateGhost(int shooter, int object, const engine::Vec2& g, const engine::Vec2& end, ShotCandidate& out,
                       int ignored) const;
    bool findContactLine(int target, ShotCandidate& out) const;
    bool cushionPath(const MirrorImage& m, const engine::Vec2& aim, int target, engine::Vec2 path[4],
                     int& points) const;
    bool isOnCushion(float along, bool alongY) const;
    bool isRunBlocked(int object, const engine::Vec2& o, const engine::Vec2& end) const;

    std::shared_ptr<int> alive;  // made by the first turn, held weakly by its callbacks
};
