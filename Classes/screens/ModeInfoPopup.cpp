/*
 * Loads an explanatory panel layout, leaves visible the one panel that fits the current game type,
 * and can close itself on a timer. The choice is made once in init(), so a later change of game
 * type does not alter an existing popup.
 */
#include "screens/ModeInfoPopup.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {
constexpr size_t kPrefixLength = 4;
}  // namespace

ModeInfoPopup* ModeInfoPopup::create() { return createAutoreleased<ModeInfoPopup>(); }

bool ModeInfoPopup::init()
{
    if (!PopupLayer::init()) return false;
    const char* file = TextTable::getText(text_mode_info_layout);
    Node* layout = LayoutLoader::load(file);
    if (!layout) {
        logMessage(LogLevel::Error, "mode info: no layout %s", file);
        return false;
    }
    setBox(layout);
    // Must follow setBox, which supplies the fitted scale: a fitted 1.5 becomes 1.2.
    baseScale *= kBoxScale;  // the open animation scales to baseScale
    box->setScale(baseScale);

    // Hides the whole range first, so the layout's own visibility settings do not matter; numbers
    // without a panel are skipped.
    for (int n = textNumber(text_mode_panel_first); n <= textNumber(text_mode_panel_last); ++n)
        if (Node* panel = box->getChildByName(TextTable::getText(TextId{n}))) panel->setVisible(false);
    const TextId shown = GameUtils::g_gameType == 0 ? text_mode_panel_challenge : text_mode_panel_last;
    if (Node* panel = box->getChildByName(TextTable::getText(shown))) {
        panel->setVisible(true);
        const char* prefix = TextTable::getText(text_mode_effect_prefix);
        // Keeps the comparison inside the prefix when it is shorter than four characters.
        const size_t length = std::min(std::strlen(prefix), kPrefixLength);
        for (Node* child : panel->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && child->getName().compare(0, length, prefix, length) == 0)
                GameUtils::applySpriteEffect(sprite);
        }
    }
    autoClose = false;
    return true;
}

void ModeInfoPopup::open()
{
    PopupLayer::open();
    scheduleOnce(
        [this](float) {
            // autoClose is read when the timer fires, so it may still be set after open(). The
            // closed test keeps a popup the player has already dismissed from closing twice.
            if (autoClose && !closed) close();
        },
        kAutoCloseSeconds, TextTable::getText(text_key_mode_auto_close));
}
