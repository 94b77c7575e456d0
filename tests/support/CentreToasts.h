#pragma once
// Reads the host bridge's centre toasts off the running scene.

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "foundation/HostBridge.h"

// The message of the toast in each slot from 0 up to the first empty slot.
inline std::vector<std::string> centreToastsOnScreen()
{
    std::vector<std::string> out;
    auto* scene = engine::Director::getInstance()->getRunningScene();
    for (int slot = 0; scene; ++slot) {
        engine::Node* frame = scene->getChildByName(HostBridge::centreToastName(slot));
        if (!frame) break;
        std::string text;
        for (engine::Node* child : frame->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) text = label->getString();
        out.push_back(text);
    }
    return out;
}
