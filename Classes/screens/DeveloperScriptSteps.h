#pragma once
// Developer steps of scripted runs, so a person (or a flow's screenshots)
// can look at what no screen of the game opens:
//   open-dialog NAME      opens a dialog over the running screen, NAME one of
//                         mode-info, rating, list, grid, message, confirm,
//                         wait, with sample contents and the behaviour it
//                         has in play (the dialogs made by showDialog leave
//                         the screen once closed; on the game screen
//                         mode-info is the screen's own panel, which pauses
//                         the game and stays); fails when no screen runs or
//                         the dialog cannot be made
//   computer-turn [SEED]  goes to the computer turn screen
//                         (ComputerTurnScreen.h), the C library's generator
//                         seeded with SEED (default 1) so each run plays the
//                         same turns
// A bad argument stops the script when it is read. Installing twice
// changes nothing.

#include <string>
#include <vector>

class BaseScene;
class PopupLayer;

class DeveloperScriptSteps {
public:
    static void install();
    static const std::vector<std::string>& dialogNames();
    // The dialog of that name opened over `screen`; null when it cannot be made.
    static PopupLayer* openDialog(BaseScene* screen, const std::string& name);
};
