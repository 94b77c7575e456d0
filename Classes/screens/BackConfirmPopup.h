#pragma once
// BackConfirmPopup: asks the player to confirm leaving. Its message follows
// the mode (the game screen, the main menu, any other screen); its confirm
// button runs onConfirm at the press and leaves the popup open (the creator
// decides what follows: the screens give it their way back, the main menu
// closes it and asks the host to end); its close button closes it.
//
// The screens make it as their exit popup (BaseScene::getExitPopup), name it
// and keep it.

#include <cstdint>
#include <functional>

#include "ui/PopupLayer.h"

class EffectButton;

class BackConfirmPopup : public PopupLayer {
public:
    enum class Mode : int32_t {
        Game = 0,
        MainMenu = 1,
        Other = 2,  // a kind of screen with no message of its own
    };

    static BackConfirmPopup* create();
    bool init() override;

    // The message for the mode; a value outside the three leaves it as it is.
    void setMode(Mode mode);

    std::function<void()> onConfirm;
    EffectButton* confirmButton = nullptr;
    EffectButton* closeButton = nullptr;
};
