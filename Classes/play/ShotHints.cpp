/*
 * Runs the skilled planner over the targets still in play, stores its ranked shots as the player's
 * suggestions, and draws the best pots and combinations as guide lines while the hint is armed.
 * The guide node is made when first needed, stays a child of the table and is cleared and redrawn
 * from then on; the destructor detaches it.
 */
#include "play/ShotHints.h"

#include <algorithm>
#include <cmath>

#include "play/GameScene.h"
#include "play/PlanTable.h"
#include "play/Player.h"
#include "play/SkilledComputerPlayer.h"
#include "table/AimGuideNode.h"
#include "table/AimPrediction.h"
#include "table/BallSprite.h"
#include "table/CueBallSprite.h"
#include "table/GuideShapesNode.h"
#include "table/ShotGeometry.h"
#include "table/Table.h"

using namespace engine;

namespace {

constexpr float kMetre = 32;  // table pixels
const Color3B kHintGold(255, 214, 92);
// Lines a cue without guide statistics would still show.
constexpr float kLeastGuide = 120;

}  // namespace

ShotHints::~ShotHints()
{
    if (guide) guide->removeFromParent();
}

std::vector<ShotCandidate> ShotHints::plan(const Table* table, const std::vector<BallSprite*>& targets,
                                           const std::vector<BallSprite*>& remaining)
{
    if (!table || !table->cueBall || !table->cueBall->onTable) return {};
    std::vector<BallSprite*> inPlay;
    for (BallSprite* b : targets)
        if (std::find(remaining.begin(), remaining.end(), b) != remaining.end()) inPlay.push_back(b);
    SkilledComputerPlayer planner(PlanTable::fromTable(*table, inPlay));
    planner.targets = inPlay;
    // The returned shot is a random pick and is ignored. What counts is directShots, which
    // chooseShot leaves holding the candidates it gathered, best score first; it stays empty when
    // the planner had nothing but its last resort.
    planner.chooseShot();
    return planner.directShots;
}

void ShotHints::computeShotSuggestions(GameScene* game, Player& player, const std::vector<BallSprite*>& remaining)
{
    player.setSuggestions(plan(game ? game->table : nullptr, player.targets, remaining));
}

bool ShotHints::respotScratchedCueBall(Table& table)
{
    CueBallSprite* cue = table.cueBall;
    if (!cue || cue->onTable || !table.tableArea) return false;
    const Size& s = table.tableArea->getContentSize();
    const Vec2 spot = table.findFreeSpot(cue, Vec2(s.width / 2, s.height / 2));
    cue->reset();
    cue->setBallPosition(spot);
    return true;
}

BallSprite* ShotHints::suggestedBall(const std::vector<ShotCandidate>& suggestions)
{
    if (suggestions.empty() || suggestions[0].kind != kShotDirectPot) return nullptr;
    return dynamic_cast<BallSprite*>(suggestions[0].objectBall);
}

void ShotHints::showAimHint(Table& table, const std::vector<ShotCandidate>& suggestions)
{
    // Emptied before the checks, so a call that draws nothing also reports no aims.
    drawnAims.clear();
    if (!armed || !table.cueBall || !table.tableArea) return;
    if (!guide) {
        guide = AimGuideNode::create();
        if (!guide) return;
        guide->setOpacity(kGuideOpacity);
        guide->setCascadeColorEnabled(true);
        guide->getShapes()->setCascadeColorEnabled(true);
        guide->getShapes()->setCascadeOpacityEnabled(true);
        guide->setColor(kHintGold);
        table.addChild(guide, kGuideZ);
    }
    guide->clear();
    const Vec2 cue = table.cueBall->getPosition();  // table-area pixels
    // The cue ball's position is in the table area's frame but the guide is a child of the table,
    // so the point goes through world space.
    guide->setPosition(table.convertToNodeSpace(table.tableArea->convertToWorldSpace(cue)));
    const float r = GameUtils::g_tableSpec.ballRadius;
    AimGuideLengths lengths = AimGuideLengths::of(table.cueBall->cueStick);
    lengths.guideScale = std::max(lengths.guideScale, kLeastGuide);
    lengths.cushionGuideLength = std::max(lengths.cushionGuideLength, kLeastGuide);
    Vec2 pockets[6];
    ShotGeometry::pocketCentres(pockets, table.tableArea->getContentSize());
    int drawn = 0;
    for (const ShotCandidate& shot : suggestions) {
        if (drawn == kHintLines) break;
        // Contacts and cushion shots are passed over without using up one of the three lines.
        if (shot.kind != kShotDirectPot && shot.kind != kShotChain) continue;
        ++drawn;
        const Vec2 aim = shot.aimPoint * kMetre;
        const Vec2 d = aim - cue;
        AimInfo info;
        AimPrediction::computeAim(info, std::atan2(d.y, d.x), table, lengths, nullptr);
        float objectLength = info.objectGuideLength;
        // 3r reaches from the ghost ball's centre to the far side of the object ball it touches,
        // so what is left is the run from there to the pocket: 100 pixels with r = 10 gives 70.
        // Very near the pocket it stops at 0.
        if (shot.kind == kShotDirectPot && shot.pocketIndex >= 0 && shot.pocketIndex < 6)
            objectLength = std::max(0.0f, pockets[shot.pocketIndex].distance(info.ghostPosition) - 3 * r);
        // The guide sits at the cue ball, so the ghost position is passed relative to it.
        guide->drawGuide(info.ghostPosition - cue, r, info.cueDirection, info.cueGuideLength, info.objectDirection,
                         objectLength, false);
        drawnAims.push_back(aim);
    }
}

void ShotHints::clearHint()
{
    drawnAims.clear();
    if (guide) guide->clear();
}

// Clearing alone would not do: while still armed, the next showAimHint would draw the lines again.
void ShotHints::onShotStarted()
{
    clearHint();
    disarm();
}
