#pragma once
// Checks a scripted run (desktop/ScriptPlayer.h) can make of the level map,
// the dialogs and what they store:
//   expect-setting music|sound|swapped on|off   the stored settings
//   expect-unlocked LEVEL                       the highest unlocked level (1-based)
//   expect-stars LEVEL STARS                    a level's stored stars (1-based)
//   expect-popup NAME open|closed               a popup of the running screen,
//                                               by node name (quit_popup, ...);
//                                               none of that name is closed
// Installed with the screens' factories.

class MapScriptSteps {
public:
    static void install();
};
