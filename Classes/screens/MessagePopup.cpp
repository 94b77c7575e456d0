/*
 * Builds a one-button message on the text popup base, with showDialog wiring it to a screen before
 * opening it.
 */
#include "screens/MessagePopup.h"

#include "foundation/TextTable.h"
#include "ui/BaseScene.h"

using namespace engine;

namespace {
const Rect kFrameInsets(16, 16, 5, 5);
constexpr float kButtonY = 80;
constexpr int kOk = 1;
}  // namespace

MessagePopup* MessagePopup::create() { return createAutoreleased<MessagePopup>(); }

MessagePopup* MessagePopup::showDialog(BaseScene* screen, const std::string& text, std::function<void()> ok,
                                       bool useSystemFont)
{
    MessagePopup* popup = screen ? create() : nullptr;
    if (!popup) return nullptr;
    popup->setUseSystemFont(useSystemFont);
    popup->setText(text);
    popup->onOk = std::move(ok);
    // Set before open(), so that the popup is already able to leave the screen's list whenever it
    // closes.
    popup->onClosed = [screen, popup] { screen->removePopup(popup); };
    screen->addPopup(popup);
    popup->open();
    return popup;
}

bool MessagePopup::init()
{
    if (!initWithFrame(TextTable::getText(asset_toast_frame), kFrameInsets)) return false;
    dismissalAnswer = kOk;
    return addAnswerButton(TextTable::getText(text_message_button_image), kBoxWidth * 0.5f, kButtonY, kOk);
}

// The answer is ignored because the button and a dismissal both give kOk.
void MessagePopup::deliver(int)
{
    if (onOk) onOk();
}
