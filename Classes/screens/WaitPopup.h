#pragma once
// WaitPopup: a box with one picture (text 699) while something is in
// progress. The picture is a button with no action that turns half over
// every 1.2 s, so the player sees the game at work.

#include "ui/PopupLayer.h"

class BaseScene;
class EffectButton;

class WaitPopup : public PopupLayer {
public:
    static WaitPopup* create();
    // Made, registered with the screen and opened; taken off the screen once
    // closed. closable: a tap outside the box or the back key closes it.
    // Null when it cannot be made or without a screen.
    static WaitPopup* showDialog(BaseScene* screen, bool closable);

    // False (logged) when the picture does not load.
    bool init() override;

    EffectButton* picture = nullptr;
};
