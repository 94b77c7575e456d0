#pragma once
// QuitPopup: the in-game menu over the game screen: resume, restart the
// level, or leave. Each button plays its press, runs its action and closes
// the popup. Each opening shows the three buttons one after the other
// (0.1, 0.2 and 0.3 s after the box, each fading in over 0.2 s).
//
// The game screen makes it once, pauses the game while it is open and fills
// the three actions; resuming itself needs nothing, since closing resumes.

#include <functional>

#include "ui/PopupLayer.h"

class BaseScene;

class QuitPopup : public PopupLayer {
public:
    static QuitPopup* create();
    // A popup of its own, registered with the screen, opened, and taken off
    // the screen once it has closed; a modal one closes only by its buttons.
    static QuitPopup* showDialog(BaseScene* screen, const Callback& resume, const Callback& restart,
                                 const Callback& leave, bool modal);

    bool init() override;
    void open() override;

    Callback onResume;
    Callback onRestart;
    Callback onLeave;
};
