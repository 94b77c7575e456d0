#pragma once
// ModeInfoPopup: the panel that explains the kind of game being played, from
// its layout (text 684): of the panels 685 to 690 it shows the level
// challenge's (687) in the level challenge and 690 in every other game type.
// Sprites of the shown panel whose names begin with text 691's first four
// characters are drawn as shaded balls (GameUtils::applySpriteEffect). The
// box is drawn at 0.8 of its fitted scale.
//
// With autoClose it closes itself 3 s after opening when it is still open;
// each opening starts the 3 s again. The game screen keeps one (its
// getModePopup); a tap outside the box or the back key closes it.

#include "ui/PopupLayer.h"

class ModeInfoPopup : public PopupLayer {
public:
    static constexpr float kAutoCloseSeconds = 3.0f;
    static constexpr float kBoxScale = 0.8f;

    static ModeInfoPopup* create();

    // False (logged) when the layout does not load.
    bool init() override;
    void open() override;

    bool autoClose = false;
};
