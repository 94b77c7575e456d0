#pragma once
// The level challenge on a running game screen (game type 0) with levels of
// the test's own, the stored results emptied, and the end of each level
// recorded instead of shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../play_game/game_fixture.h"
#include "engine/Label.h"
#include "engine/ui/ImageView.h"
#include "foundation/LevelResultsStore.h"
#include "play/ChallengeMode.h"
#include "play/LevelCatalog.h"
#include "table/PowerMeter.h"

class ChallengeTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        GameScene::modeFactory = nullptr;
        LevelCatalog::g_listedLevels.clear();
        LevelCatalog::g_generatedLevels.clear();
        LevelResultsStore* results = LevelResultsStore::getInstance();
        results->highestUnlockedLevel.set(0);
        results->levelStars.clear();
        results->dirty = false;
        GameUtils::g_currentLevel.set(0);
    }
    void TearDown() override
    {
        GameTest::TearDown();
        LevelCatalog::g_listedLevels.clear();
        LevelCatalog::g_generatedLevels.clear();
        GameUtils::g_currentLevel.set(0);
    }

    // A level of `count` object balls in a row across the middle of the
    // table, the cue ball on the head spot.
    static LevelRecord rowOf(int count, uint32_t flags = 0)
    {
        LevelRecord r;
        r.flags = flags;
        r.cueX = 0.25f;
        r.cueY = 0.5f;
        for (int k = 0; k < count; ++k)
            r.objectBalls.emplace_back(0.35f + 0.55f * static_cast<float>(k % 10) / 10,
                                       0.2f + 0.3f * static_cast<float>(k / 10));
        return r;
    }

    // Runs the screen on level `n` of `levels` and returns its mode.
    ChallengeMode* play(const std::vector<LevelRecord>& levels, int n = 0)
    {
        LevelCatalog::g_listedLevels = levels;
        GameUtils::g_currentLevel.set(n);
        game = runGame();
        if (!game) return nullptr;
        mode = dynamic_cast<ChallengeMode*>(game->mode);
        if (mode) mode->onLevelEnd = [this](Player* winner) { ends.push_back(winner); };
        return mode;
    }

    // Level n started again, its first turn begun (after the start banner).
    void startLevel(int n)
    {
        mode->startLevel(n);
        frames(70);
    }
    // The record of a shot that struck a ball first.
    void beginShot(int firstBall = 1)
    {
        mode->resetShotRecord(false);
        GameUtils::g_shotRecord.firstBallHit = mode->balls[firstBall];
    }
    // Ball n dropped during the shot, as the shot controller reports it.
    void pocket(int n)
    {
        ShotRecord& r = GameUtils::g_shotRecord;
        r.anyPocketed = true;
        r.pocketedBalls.push_back(mode->balls[n]);
        r.pocketedObjectBalls.push_back(mode->balls[n]);
        mode->balls[n]->hide();
        mode->onBallPocketed(mode->balls[n], 2);
    }
    void scratch()
    {
        ShotRecord& r = GameUtils::g_shotRecord;
        r.anyPocketed = r.cueBallPocketed = true;
        r.pocketedBalls.push_back(mode->balls[0]);
        mode->balls[0]->hide();
    }

    // Frames until the level has ended, at most 10 s of play (the end waits
    // for the steps queued before it).
    void waitForEnd()
    {
        for (int n = 0; n < 600 && ends.empty(); ++n) frames(1);
    }
    // Frames until the shot that was struck has been judged and the player
    // has the controls again, at most 10 s of play.
    void waitForTurn()
    {
        for (int n = 0; n < 600 && !(aiming() && ends.empty()); ++n) frames(1);
    }
    bool aiming() const
    {
        return !game->table->isSimulating && game->powerMeter->touchListener->isEnabled();
    }
    // Long enough for every step a judged shot queues to have run.
    static void settle() { frames(300); }

    static std::vector<std::string> toastTexts()
    {
        std::vector<std::string> out;
        for (const ToastEntry& t : g_toasts)
            for (engine::Node* child : t.view->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        return out;
    }

    GameScene* game = nullptr;
    ChallengeMode* mode = nullptr;
    std::vector<Player*> ends;  // the winner of each ended level (null: lost)
};
