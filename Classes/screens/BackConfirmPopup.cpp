/*
 * Builds the popup from a layout whose two named nodes become its confirm and close buttons, then
 * swaps the message text by mode. The box must load before the buttons are wrapped, and setMode
 * writes into that same box.
 */
#include "screens/BackConfirmPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "screens/PopupButtons.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {}  // namespace

BackConfirmPopup* BackConfirmPopup::create() { return createAutoreleased<BackConfirmPopup>(); }

bool BackConfirmPopup::init()
{
    if (!PopupLayer::init()) return false;
    onConfirm = nullptr;
    // The screen keeps it and opens it again.
    removeAfterClose = false;
    setBox(LayoutLoader::load(TextTable::getText(text_back_confirm_layout)));
    if (!box) return false;
    confirmButton = wrapBoxButton(box, text_confirm_node, [this] {
        // Looked up at the press, so the owner may set or change onConfirm after creation; while
        // it is empty the press does nothing.
        if (onConfirm) onConfirm();
    });
    closeButton = wrapBoxButton(box, text_close_node, [this] { close(); });
    // A layout lacking either button makes init fail.
    return confirmButton && closeButton;
}

void BackConfirmPopup::setMode(Mode mode)
{
    TextId message{};
    switch (mode) {
    case Mode::Game: message = text_leave_game_message; break;
    case Mode::MainMenu: message = text_quit_game_message; break;
    case Mode::Other: message = text_leave_screen_message; break;
    default: return;
    }
    GameUtils::setChildLabelText(box, TextTable::getText(text_number_node), TextTable::getText(message));
}
