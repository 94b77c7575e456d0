/*
 * Gives the cue tests a common start: a fresh engine with a running scene, an empty download
 * folder, a freshly loaded catalogue and an archive address that points at a loopback server. From
 * then on two listeners record events into vectors while the test steps frames, and tests compare
 * the counts before and after an action. The catalogue, the list and the pending flags are globals
 * that outlive the fixture, so they are cleared on both sides of a test.
 */
#pragma once
// A running scene, a loopback archive server and a recorder of the
// cue-archive and cue-look events and of the cue messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CentreToasts.h"
#include "Pump.h"
#include "TestHttpServer.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "table/CueStick.h"

using Route = TestHttpServer::Route;
using Mode = TestHttpServer::Mode;

class CueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace engine;
        GameUtils::g_tableSpec = TableSpec{};
        Engine::reset();
        auto* director = Director::getInstance();
        scene = Scene::create();
        // The fixture holds its own reference, so the pointer stays valid through Engine::reset in
        // TearDown, which releases it afterwards.
        scene->retain();
        director->runWithScene(scene);
        director->stepFrames(1);
        auto* events = director->getEventDispatcher();
        archiveListener =
            EventListenerCustom::create(TextTable::getText(text_cue_download_event), [this](EventCustom* e) {
                // Copies the result, so tests can read it after the dispatch is over.
                archiveEvents.push_back(*static_cast<const CueDownloadResult*>(e->getUserData()));
            });
        lookListener = EventListenerCustom::create(TextTable::getText(text_cue_changed_event),
                                                   [this](EventCustom* e) { lookEvents.push_back(e->getUserData()); });
        events->addEventListenerWithFixedPriority(archiveListener, 1);
        events->addEventListenerWithFixedPriority(lookListener, 1);
        KeyValueStore::getInstance()->setStringForKey(kCueArchiveBaseKey, server.url("/"));
        FileUtils::getInstance()->removeDirectory(FileUtils::getInstance()->getWritablePath() + "cues");
        g_cueCatalogue.clear();
        g_cueList.clear();
        g_cueDownloadPending.clear();
        // Loading also mends leftover cue folders, so it runs after the download folder has been
        // removed.
        CueStick::loadCatalogue();
    }

    void TearDown() override
    {
        using namespace engine;
        Engine::reset();
        server.stop();
        KeyValueStore::getInstance()->deleteValueForKey(kCueArchiveBaseKey);
        scene->release();
        g_cueCatalogue.clear();
        g_cueList.clear();
        g_cueDownloadPending.clear();
    }

    // A downloaded cue with an address on the test server.
    CueSpec remoteCue(int id, const std::string& path)
    {
        CueSpec c;
        c.id = id;
        c.url = server.url(path);
        c.guide = 60;
        c.spin = 50;
        c.aim = 100;
        c.source = CueSource::Downloaded;
        return c;
    }

    // The centre toasts on screen once the messages posted so far are shown.
    static std::vector<std::string> toasts()
    {
        // The step moves the clock, so a test that counts frames must add one for each call.
        engine::Director::getInstance()->stepFrames(1);
        return centreToastsOnScreen();
    }

    // The count is the total since SetUp, not the number of new events; pass the earlier size plus
    // one to wait for the next.
    bool waitForArchiveEvents(size_t count) { return pumpUntil([&] { return archiveEvents.size() >= count; }); }

    // The path ends in a separator; callers append file names directly.
    static std::string folderOf(int id) { return CueStick::getCuePath(CueSource::Downloaded, id); }
    static std::string readFile(const std::string& path)
    {
        return engine::FileUtils::getInstance()->getStringFromFile(path);
    }
    static bool exists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }
    static bool dirExists(const std::string& path)
    {
        return engine::FileUtils::getInstance()->isDirectoryExist(path);
    }

    TestHttpServer server;
    engine::Scene* scene = nullptr;
    engine::EventListenerCustom* archiveListener = nullptr;
    engine::EventListenerCustom* lookListener = nullptr;
    std::vector<CueDownloadResult> archiveEvents;
    // Bare pointers, kept for comparing with a stick's sprite frame and not for reading through.
    std::vector<void*> lookEvents;
};
