#include "play/HumanPlayer.h"

#include "foundation/GameUtils.h"
#include "play/GameScene.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/ShotController.h"
#include "table/Table.h"

namespace {
constexpr GameType kTutorial = 2;
}

void HumanPlayer::startTurn()
{
    if (game && game->table && game->table->cueBall && game->table->cueBall->cueStick)
        game->table->cueBall->cueStick->setCueById(GameUtils::g_selectedCueIndex);
    ShotController& shot = *ShotController::getInstance();
    if (GameUtils::g_gameType != kTutorial) shot.aimAtNearestBall();
    shot.setTouchEnabled(true);
    Player::startTurn();
}
