/*
 * Prepares the stick and the cue ball before the base class starts the turn; without a game, table
 * or cue ball only Player::startTurn runs.
 */
#include "play/BasicPlayer.h"

#include "foundation/GameUtils.h"
#include "play/GameScene.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/Table.h"

void BasicPlayer::startTurn()
{
    CueBallSprite* cue = game && game->table ? game->table->cueBall : nullptr;
    if (cue) {
        if (cue->cueStick) cue->cueStick->setCueById(GameUtils::g_selectedCueIndex);
        cue->setEnabled(false);
        cue->setCueBallMode(CueBallMode::Aim);
    }
    Player::startTurn();
}
