#pragma once
// A game screen running as the engine's scene on the manual clock, with a
// recording host (banner calls), the sheets the loading screen would have
// loaded, stand-ins for the exit confirmation, the in-game menu and the
// result (plain popups with a box, their actions kept by the fixture), and a
// loading-screen factory that only notes where each screen switch goes.
// Touches are in world points (SimulatedTouches.h). Every game type plays
// the base mode here, whose rules these tests check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RecordingAudio.h"
#include "RecordingHost.h"
#include "SimulatedTouches.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "foundation/SceneHooks.h"
#include "foundation/SettingsStore.h"
#include "play/GameMode.h"
#include "play/GameScene.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/ShotController.h"
#include "table/Table.h"
#include "ui/NoticeManager.h"
#include "ui/PopupLayer.h"

// The exit confirmation as far as the game screen is concerned: a popup the
// screen keeps and opens again.
inline PopupLayer* makePlainPopup()
{
    auto* popup = engine::createAutoreleased<PopupLayer>();
    if (!popup) return nullptr;
    popup->setBox(engine::Node::create());
    popup->removeAfterClose = false;
    return popup;
}

class GameTest : public ::testing::Test, public SimulatedTouches {
protected:
    void SetUp() override
    {
        engine::Clock::setManual(true);
        engine::Engine::reset();
        host = installRecordingHost();
        audio = installRecordingAudio();
        auto* frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"sheets/common.json", "sheets/game.json"}) frames->addSpriteFramesWithFile(sheet);
        CueStick::loadCatalogue();
        ScreenPopupFactories popups;
        popups.exitPopup = [](int, std::function<void()>) { return makePlainPopup(); };
        BaseScene::setPopupFactories(popups);
        GameScene::setPopupFactories(standInPopups());
        SceneHooks::setLoadingSceneFactory([this](int target) -> engine::Scene* {
            switches.push_back(target);
            return nullptr;
        });
        SettingsStore::getInstance()->controlsSwapped = false;
        GameUtils::g_gameType = 0;
        GameUtils::g_shotRecord = ShotRecord{};
        GameScene::modeFactory = [](GameScene* s) { return new GameMode(s); };
        std::srand(3);
    }
    void TearDown() override
    {
        engine::Engine::reset();
        GameScene::modeFactory = nullptr;
        BaseScene::setPopupFactories({});
        GameScene::setPopupFactories({});
        SceneHooks::setLoadingSceneFactory(nullptr);
        engine::HostMethods::setMethodTable(nullptr);
        GameUtils::g_shotRecord = ShotRecord{};
        GameUtils::g_gameType = 0;
        GameUtils::setTableSpec(1);
        GameUtils::g_mapFocusLevel = -1;
        GameUtils::g_currentLevel.set(0);
        g_localPlayerWon = false;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static ShotController& shot() { return *ShotController::getInstance(); }
    static void frames(int n) { director()->stepFrames(n); }

    // Runs a new game screen and returns it once it has entered (the start
    // banner over, the first turn begun), or null.
    GameScene* runGame(bool replace = false)
    {
        engine::Scene* scene = GameScene::createScene();
        if (!scene) return nullptr;
        if (replace)
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        frames(1);
        GameScene* game = screenOf(scene);
        frames(70);  // the start banner's second, and the controls sliding in
        return game;
    }
    static GameScene* screenOf(engine::Scene* scene)
    {
        for (engine::Node* child : scene->getChildren())
            if (auto* g = dynamic_cast<GameScene*>(child)) return g;
        return nullptr;
    }

    // A node's anchor point on the screen.
    static engine::Vec2 onScreen(const engine::Node* n)
    {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    static engine::Vec2 onTable(const Table* t, const engine::Vec2& areaPoint)
    {
        return t->tableArea->convertToWorldSpace(areaPoint);
    }
    // Frames until the table ends its shot, at most a minute of play.
    static void rollToRest(const Table* t)
    {
        for (int n = 0; n < 30 && !t->isSimulating; ++n) frames(1);
        for (int n = 0; n < 3600 && t->isSimulating; ++n) frames(1);
    }

    // Effects played so far whose file ends in `name`.
    int effectsPlayed(const std::string& name) const
    {
        int n = 0;
        for (const auto& c : callsOf(*audio, "playEffect"))
            if (c.file.size() >= name.size() && c.file.compare(c.file.size() - name.size(), name.size(), name) == 0)
                ++n;
        return n;
    }

    // The in-game menu and the result as plain popups; the result, like the
    // real one, closes neither by the back key nor by a tap beside it.
    GamePopupFactories standInPopups()
    {
        GamePopupFactories f;
        f.quitPopup = [this](auto resume, auto restart, auto leave) {
            quitActions = {std::move(resume), std::move(restart), std::move(leave)};
            return makePlainPopup();
        };
        f.resultPopup = [this](auto exit, auto restart, auto cont) {
            resultActions = {std::move(exit), std::move(restart), std::move(cont)};
            PopupLayer* popup = makePlainPopup();
            if (popup) popup->backClosable = popup->tapOutsideCloses = false;
            return popup;
        };
        f.setResult = [this](PopupLayer*, bool won, int score, int stars) { results.push_back({won, score, stars}); };
        return f;
    }

    struct Shown {
        bool won;
        int score, stars;
        bool operator==(const Shown&) const = default;
    };
    struct Actions {
        GamePopupFactories::Action a, b, c;  // the three buttons, left to right
    };
    Actions quitActions;    // resume, restart, leave
    Actions resultActions;  // exit, restart, continue
    std::vector<Shown> results;
    std::vector<int> switches;  // the targets of screen switches

    std::shared_ptr<engine::RecordingHostMethodTable> host;
    engine::RecordingAudioBackend* audio = nullptr;
};
