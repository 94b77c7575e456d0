#pragma once
// ConfirmPopup: a question in the notice frame (text 696) with an OK (text
// 697) and a cancel button (698). Each opening gives one answer: onOk for
// OK; onCancel for cancel, the back key or a tap outside the box. A button
// closes the popup, then calls back.

#include <functional>
#include <string>

#include "screens/TextPopup.h"

class BaseScene;

class ConfirmPopup : public TextPopup {
public:
    static ConfirmPopup* create();
    // Made, filled, registered with the screen and opened; taken off the
    // screen once closed. Null when it cannot be made or without a screen.
    static ConfirmPopup* showDialog(BaseScene* screen, const std::string& text, std::function<void()> onOk,
                                    std::function<void()> onCancel, bool useSystemFont);

    bool init() override;

    std::function<void()> onOk;
    std::function<void()> onCancel;

protected:
    void deliver(int answer) override;
};
