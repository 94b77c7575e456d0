#pragma once
// StandInExitPopup: the exit confirmation until its own dialog exists. A
// framed box asks whether to leave (mode 1: quit the game; 0 and 2: leave
// this game; any other: leave this screen); its confirm button runs the
// confirm callback and leaves the popup open (the screen decides what
// follows), its close button closes it.

#include <functional>

#include "ui/PopupLayer.h"

class StandInExitPopup : public PopupLayer {
public:
    static StandInExitPopup* create(int mode, std::function<void()> onConfirm);

    bool init(int mode, std::function<void()> onConfirm);
    using PopupLayer::init;

    std::function<void()> confirm;

    static constexpr const char* kConfirmName = "stand_in_confirm";
    static constexpr const char* kCloseName = "stand_in_close";
};
