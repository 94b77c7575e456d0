#pragma once
// MessagePopup: a message in the toast frame (text 694) with one button
// (text 695). Its callback runs once per opening, when the message goes: by
// the button, the back key or a tap outside the box. The button closes the
// popup, then calls back.

#include <functional>
#include <string>

#include "screens/TextPopup.h"

class BaseScene;

class MessagePopup : public TextPopup {
public:
    static MessagePopup* create();
    // Made, filled, registered with the screen and opened; taken off the
    // screen once closed. Null when it cannot be made or without a screen.
    static MessagePopup* showDialog(BaseScene* screen, const std::string& text, std::function<void()> onOk,
                                    bool useSystemFont);

    bool init() override;

    std::function<void()> onOk;

protected:
    void deliver(int answer) override;
};
