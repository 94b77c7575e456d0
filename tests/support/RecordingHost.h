#pragma once
// A recording host activity with every method the host bridge calls, so a
// test can run screens that talk to the host (a missing method would end the
// game as on a phone).

#include <memory>

#include "engine/HostBridgeJni.h"
#include "foundation/TextTable.h"

inline std::shared_ptr<engine::RecordingHostMethodTable> installRecordingHost()
{
    auto host = std::make_shared<engine::RecordingHostMethodTable>();
    for (const char* name : {"hostShowStartupAd", "hostShowInterstitial", "hostShowInterstitialNow", "hostShowBanner",
                             "hostHideBanner", "hostRequestExit", "hostNotifyLaunch", "hostOnRatingAccepted"})
        host->addVoid(name);
    host->addInt("hostIsRewardedReady", 5);
    host->addVoid("hostShowRewarded", "(I)V");
    host->addVoid(TextTable::getText(text_configured_method), TextTable::getText(text_configured_signature));
    engine::HostMethods::setMethodTable(host);
    return host;
}
