/*
 * Asks a two-button question and turns the numbered answer from the popup base into one of two
 * callbacks. showDialog wires up the callbacks and the removal from the screen before opening, so
 * that nothing can close the popup unhandled.
 */
#include "screens/ConfirmPopup.h"

#include "foundation/TextTable.h"
#include "ui/BaseScene.h"

using namespace engine;

namespace {
const Rect kFrameInsets(15, 15, 3, 3);
constexpr float kButtonY = 80;
constexpr float kOkX = 0.32f;  // of the box width
constexpr float kCancelX = 0.68f;
constexpr int kCancel = 0;
constexpr int kOk = 1;
}  // namespace

ConfirmPopup* ConfirmPopup::create() { return createAutoreleased<ConfirmPopup>(); }

ConfirmPopup* ConfirmPopup::showDialog(BaseScene* screen, const std::string& text, std::function<void()> ok,
                                       std::function<void()> cancel, bool useSystemFont)
{
    ConfirmPopup* popup = screen ? create() : nullptr;
    if (!popup) return nullptr;
    popup->setUseSystemFont(useSystemFont);
    popup->setText(text);
    popup->onOk = std::move(ok);
    popup->onCancel = std::move(cancel);
    popup->onClosed = [screen, popup] { screen->removePopup(popup); };
    screen->addPopup(popup);
    popup->open();
    return popup;
}

bool ConfirmPopup::init()
{
    if (!initWithFrame(TextTable::getText(asset_notice_frame), kFrameInsets)) return false;
    // Closing without a button thus gives the same answer as the cancel button.
    dismissalAnswer = kCancel;
    return addAnswerButton(TextTable::getText(text_confirm_ok_image), kBoxWidth * kOkX, kButtonY, kOk) &&
           addAnswerButton(TextTable::getText(text_confirm_cancel_image), kBoxWidth * kCancelX, kButtonY, kCancel);
}

void ConfirmPopup::deliver(int answer)
{
    // Every answer other than kOk goes to onCancel. Either callback may be empty, in which case
    // the popup just closes.
    const std::function<void()>& callback = answer == kOk ? onOk : onCancel;
    if (callback) callback();
}
