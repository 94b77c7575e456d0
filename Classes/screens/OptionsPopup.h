#pragma once
// OptionsPopup: three switches, music, sound effects and control handedness,
// that write the stored settings (SettingsStore) at once: music and sound
// through the game's volume setters, which also pause or start the music;
// handedness by storing the flag, then telling the screens to lay their
// controls out again (the relayout event, also when the flag did not change).
// Each switch clicks after it has acted, so turning sound off is silent.
// The store is written to disk with every changed record when a screen
// leaves or the game goes to the background.
//
// The screens make it as their options popup (BaseScene::getOptionsPopup),
// name it and keep it; its close button, a tap outside the box and the back
// key close it.

#include "foundation/TextIds.h"
#include "ui/PopupLayer.h"

class BaseScene;
class ToggleSwitch;

class OptionsPopup : public PopupLayer {
public:
    static OptionsPopup* create();
    // A popup of its own, registered with the screen, opened, and taken off
    // the screen once it has closed; a modal one closes only by its button.
    static OptionsPopup* showDialog(BaseScene* screen, bool modal);

    bool init() override;

    static void onMusicToggled(bool on);
    static void onSoundToggled(bool on);
    static void onHandednessToggled(bool swapped);

    // The switch in the holder of that name (text 642, 643 or 644), or null.
    ToggleSwitch* switchIn(TextId holderName) const;
};
