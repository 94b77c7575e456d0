#pragma once
// A running scene, a recording host with every method the bridge calls, the
// manual clock and the bridge's statics back at their launch values.

#include <memory>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "SceneTest.h"
#include "engine/Clock.h"
#include "engine/HostBridgeJni.h"
#include "foundation/HostBridge.h"
#include "foundation/TextTable.h"

using Names = std::vector<std::string>;

class HostBridgeTest : public SceneTest {
protected:
    static constexpr int64_t kStartTime = 1'700'000'000;

    void SetUp() override
    {
        SceneTest::SetUp();
        engine::Clock::setWallTime(kStartTime);
        host = installRecordingHost();
        HostBridge::installEntryPoints();
        HostBridge::g_interstitialIntervalSeconds = 30;
        HostBridge::g_lastInterstitialTime = 0;
        HostBridge::g_hookSkipFlag = false;
        HostBridge::g_adDoneFired = 0;
        HostBridge::g_adDoneCallback = nullptr;
    }
    void TearDown() override
    {
        HostBridge::g_adDoneCallback = nullptr;
        HostBridge::dropRewardedReceiver(HostBridge::showRewarded(0, nullptr));
        engine::setHostEntryHandlers({});
        engine::HostMethods::setMethodTable(nullptr);
        SceneTest::TearDown();
    }

    // Host methods called since the last look, in order.
    std::vector<std::string> takeCalls()
    {
        auto names = host->calledNames();
        host->clear();
        return names;
    }

    std::shared_ptr<engine::RecordingHostMethodTable> host;
};
