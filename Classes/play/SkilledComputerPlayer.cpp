/*
 * Plans one shot: gathers candidates, scores and sorts them, picks one near the top at random and
 * gives it power and spin. Direct pots and combinations are sought together; three-ball chains,
 * plain contacts and cushion shots are tried in turn while nothing has been found, and an open
 * pocket is the last resort. The ranked candidates stay in directShots for callers that want the
 * whole list.
 */
#include "play/SkilledComputerPlayer.h"

#include <algorithm>
#include <cmath>

#include "foundation/SkillTables.h"
#include "table/Physics.h"

using engine::Vec2;

namespace {

constexpr float kPixels = Physics::kPixelsPerMetre;
// The middle pocket's angle term turns at most this far (a ball far round
// on one side); on the other side it is not held.
constexpr float kMiddleTurnCap = 3.14159f;

const float* skillRow() { return g_skillTable[SkilledComputerPlayer::kSkillRow]; }

float kindWeight(int kind)
{
    switch (kind) {
    case kShotDirectPot: return 1;
    case kShotChain: return 0.4f;
    case kShotContact: return 0.2f;
    case kShotCushionFirst: return 0.05f;
    default: return 0;
    }
}

void append(std::vector<ShotCandidate>& to, const std::vector<ShotCandidate>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

SkilledComputerPlayer::SkilledComputerPlayer(const PlanTable& table, GameScene* game) : ComputerPlayer(table, game) {}

ShotCandidate SkilledComputerPlayer::chooseShot()
{
    clearCandidates();
    if (!cueBallOnTable()) return ShotCandidate();
    std::vector<ShotCandidate>& list = directShots;
    findDirectShots();
    combination();
    append(list, chainShots);
    // The list already includes the combinations, so when it is empty chainShots was empty too and
    // appending it again below repeats nothing.
    if (list.empty()) {
        findThreeBallShots();
        append(list, chainShots);
    }
    if (list.empty()) {
        touch();
        append(list, contactShots);
    }
    if (list.empty()) {
        findCushionShots();
        append(list, cushionShots);
    }

    const Vec2 cue = cueBallPixels();
    ShotCandidate shot;
    if (list.empty()) {
        shot = aimAtOpenPocket();
    } else {
        for (ShotCandidate& c : list) c.cuePosition = cue;
        rescoreShots(list);
        sortByScore(list);
        shot = list[pickCandidate(list, unitRandom())];
    }
    // The stroke is measured from the cue ball, the fallback's too.
    shot.cuePosition = cue;
    choosePowerAndSpin(shot);
    return shot;
}

// Walks down the ranking while kPickChance to the power k exceeds u and the score stays within
// kPickGap of the best. Were the chance 0.5, u = 0.2 would allow index 2 at most (0.25 passes,
// 0.125 does not). An empty list gives 0, so the caller must rule it out first.
int SkilledComputerPlayer::pickCandidate(const std::vector<ShotCandidate>& sorted, float u)
{
    int chosen = 0;
    for (int k = 1; k < static_cast<int>(sorted.size()); ++k) {
        if (!(std::pow(static_cast<double>(kPickChance), k) > u)) break;
        if (!(sorted[0].score - sorted[k].score < kPickGap)) break;
        chosen = k;
    }
    return chosen;
}

void SkilledComputerPlayer::rescoreShot(ShotCandidate& shot) const
{
    const float weight = kindWeight(shot.kind);
    if (weight == 0) {
        shot.score = -10;
        return;
    }
    const float* p = g_skillShotParams;
    const float w = plan.spec.tableWidth, h = plan.spec.tableHeight, diagonal = std::sqrt(w * w + h * h);
    // Full p[30] for no travel, zero at a quarter of the diagonal; at half of it the term is
    // -p[30], which the next line softens to a fifth.
    float distance = p[30] * (1 - 4 * (kPixels * shot.travelDistance) / diagonal);
    if (distance < 0) distance *= 0.2f;

    float corner = 0, middle = 0;
    const int ball = plan.indexOf(shot.objectBall);
    const int pocket = shot.pocketIndex;
    if (ball >= 0 && pocket >= 0 && pocket < 6) {
        const Vec2 at = positionOf(ball);
        const float x = at.x * kPixels, y = at.y * kPixels;
        if (pocket == 1 || pocket == 4) {
            // Pockets 1 and 4 pair up through 5 - pocket. A ball on the axis with a straight cut
            // earns 0.5 + 0.25, three quarters of p[32]; about 40 degrees off the axis it falls to
            // -0.25.
            const Vec2 axis = pocketAimPoints[5 - pocket] - pocketAimPoints[pocket];
            const Vec2 off = at - pocketAimPoints[pocket];
            const float theta = std::atan2(axis.cross(off), axis.dot(off));
            const float t = std::min(4.5f * theta, kMiddleTurnCap);
            middle = p[32] * (0.5f * std::cos(t) - 0.5f * (shot.cutCosine + 0.5f));
        } else {
            // The distance to the nearer of the two cushions meeting at this corner: the term is
            // full at the cushion and zero a quarter of the table's height away.
            const float e = pocket == 0 ? std::min(x, y)
                            : pocket == 2 ? std::min(w - x, y)
                            : pocket == 3 ? std::min(w - x, h - y)
                                          : std::min(x, h - y);
            corner = p[31] * (1 - 4 * e / h);
            if (corner < 0) corner *= 0.3f;
            if (shot.kind == kShotChain || (shot.kind == kShotCushionFirst && corner > 0)) corner *= 0.1f;
        }
    }
    float cut = p[33] * (-shot.cutCosine - 0.3f) / 0.7f;
    if (cut < 0) cut *= 1.2f;
    shot.score = (distance + corner + middle + cut) * weight;
}

void SkilledComputerPlayer::rescoreShots(std::vector<ShotCandidate>& list) const
{
    for (ShotCandidate& c : list) rescoreShot(c);
}

void SkilledComputerPlayer::sortByScore(std::vector<ShotCandidate>& list)
{
    // A stable sort keeps equal scores in the order found, direct pots ahead of combinations.
    std::stable_sort(list.begin(), list.end(),
                     [](const ShotCandidate& a, const ShotCandidate& b) { return a.score > b.score; });
}

void SkilledComputerPlayer::choosePowerAndSpin(ShotCandidate& shot)
{
    const float* t = skillRow();
    float base = 0;
    // 300 pixels of travel at cosine -0.5 make 10 / 0.5 = 20, and 400 pixels of reach add 10:
    // power 30. A cosine of 0 or more takes 100 instead, which keeps zero out of the division.
    if (shot.kind == kShotDirectPot || shot.kind == kShotChain)
        base = shot.cutCosine >= 0 ? 100 : (kPixels * shot.travelDistance / 30) / -shot.cutCosine;
    else if (shot.kind == kShotCushionFirst)
        base = t[0] * 0.5f > unitRandom() ? 50 : 5;
    else
        base = t[0] > unitRandom() ? 80 : 5;
    const float reach = shot.cuePosition.distance(shot.aimPoint * kPixels);
    shot.power = std::clamp(reach / 40 + base, 5.0f, 100.0f);

    if (shot.kind != kShotCushionFirst) {
        const float u = unitRandom(), v = 2 * unitRandom() - 1;
        if (t[5] + t[11] * v > u) {
            shot.spin.x = (2 * unitRandom() - 1) / 20;
            // Needs the clamped power, which is at least 5. Power 30 and reach 400 give -0.5 -
            // 0.08 = -0.58; a soft shot hits the -1 limit, where the sideways part can push the
            // length just past 1, hence the rescaling.
            shot.spin.y = std::max(-15 / shot.power - reach / 5000, -1.0f);
            if (shot.spin.length() > 1) shot.spin = shot.spin.getNormalized();
        }
    }
}

void SkilledComputerPlayer::addAimError(ShotCandidate& shot)
{
    shot.power = std::clamp(shot.power + 40 * skillRow()[0], 5.0f, 100.0f);
}

// Fills out with n even steps, both ends included, then orders them from the middle outwards: 0 to
// 4 with n = 5 gives 2, 1, 3, 0, 4. A single sample is lo, not the middle.
void SkilledComputerPlayer::sampleRange(double lo, double hi, double* out, int n)
{
    for (int i = 0; i < n; ++i) out[i] = n > 1 ? lo + (hi - lo) * i / (n - 1) : lo;
    const double mid = (lo + hi) / 2;
    std::stable_sort(out, out + n, [mid](double a, double b) { return std::fabs(a - mid) < std::fabs(b - mid); });
}
