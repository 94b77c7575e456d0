#pragma once
// LevelIntroPopup: introduces a level before it is played: its number, how
// many balls it has to pot, and a play button with a pointing hand bouncing
// beside it. The play button runs onPlay at the press; the popup stays open
// (playing leaves the screen, which takes the popup with it).
//
// The level map opens one for each tap on a level button (showDialog),
// waiting in the popup queue while another popup is open; each is taken off
// the screen once it has closed.

#include <functional>

#include "ui/PopupLayer.h"

class BaseScene;
class EffectButton;

namespace engine {
class Sprite;
}

class LevelIntroPopup : public PopupLayer {
public:
    static LevelIntroPopup* create();
    static LevelIntroPopup* showDialog(BaseScene* screen, int level, const Callback& play, const Callback& onOpen,
                                       const Callback& onClose, bool queueWhenBusy, bool modal);

    bool init() override;
    // Fills the texts for a 0-based level number.
    void setLevel(int level);

    Callback onPlay;
    EffectButton* playButton = nullptr;
    engine::Sprite* pointer = nullptr;
};
