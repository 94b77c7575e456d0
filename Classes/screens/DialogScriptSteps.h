#pragma once
// The developer step of scripted runs that opens a named dialog over the
// running screen, so a person (or a flow's screenshot) can look at dialogs
// no screen of the game opens:
//   open-dialog NAME    NAME one of mode-info, rating, list, grid, message,
//                       confirm, wait
// Each opens with sample contents and the behaviour it has in play (the
// dialogs made by showDialog leave the screen once closed). It fails when no
// screen runs or the dialog cannot be made; an unknown name stops the
// script when it is read. Installing twice changes nothing.

#include <string>
#include <vector>

class BaseScene;
class PopupLayer;

class DialogScriptSteps {
public:
    static void install();
    static const std::vector<std::string>& dialogNames();
    // The dialog of that name opened over `screen`; null when it cannot be made.
    static PopupLayer* openDialog(BaseScene* screen, const std::string& name);
};
