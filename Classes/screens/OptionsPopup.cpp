/*
 * Shows the stored settings as toggle switches and writes a player's changes back as they happen.
 * A table ties each switch's layout holder to its settings field and its handler, and init() walks
 * that table to build the switches. The handlers are static and work on the shared store, so they
 * need no popup instance. A popup can be kept by its screen or shown through showDialog, which
 * registers it and drops it on closing.
 */
#include "screens/OptionsPopup.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ui/LayoutLoader.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"
#include "screens/PopupButtons.h"
#include "ui/BaseScene.h"
#include "ui/EffectButton.h"
#include "ui/ToggleSwitch.h"

using namespace engine;

namespace {
constexpr float kOnVolume = 0.5f;

void click() { GameUtils::playEffect(TextTable::getText(sfx_click), false, 1, 0, 1); }

// One switch: the layout node that holds it, the settings field that gives its starting value, and
// the function called when it changes. A further switch needs a row here and a holder in the
// layout, since init() fails without the holder.
struct Row {
    TextId holder;
    bool SettingsStore::*value;
    void (*toggled)(bool);
};
const Row kRows[] = {
    {text_music_holder_node, &SettingsStore::musicOn, &OptionsPopup::onMusicToggled},
    {text_sound_holder_node, &SettingsStore::soundOn, &OptionsPopup::onSoundToggled},
    {text_handedness_holder_node, &SettingsStore::controlsSwapped, &OptionsPopup::onHandednessToggled},
};
}  // namespace

OptionsPopup* OptionsPopup::create() { return createAutoreleased<OptionsPopup>(); }

OptionsPopup* OptionsPopup::showDialog(BaseScene* screen, bool modal)
{
    OptionsPopup* popup = create();
    // Without a screen the popup is returned unregistered and unopened, and the modal flag is not
    // applied.
    if (!popup || !screen) return popup;
    popup->tapOutsideCloses = !modal;
    popup->backClosable = !modal;
    popup->onClosed = [screen, popup] { screen->removePopup(popup); };
    screen->addPopup(popup);
    popup->open();
    return popup;
}

bool OptionsPopup::init()
{
    if (!PopupLayer::init()) return false;
    // The screen keeps it and opens it again.
    removeAfterClose = false;
    setBox(LayoutLoader::load(TextTable::getText(text_options_layout)));
    // Catches a layout that did not load, before the holders are looked up in it.
    if (!box) return false;
    SettingsStore* settings = SettingsStore::getInstance();
    for (const Row& row : kRows) {
        Node* holder = box->getChildByName(TextTable::getText(row.holder));
        ToggleSwitch* toggle =
            ToggleSwitch::create(TextTable::getText(text_frame_toggle_on), TextTable::getText(text_frame_toggle_off),
                                 TextTable::getText(text_frame_toggle_thumb), ui::TextureResType::PLIST);
        if (!holder || !toggle) return false;
        // Silent, and done before the callback is attached: showing the stored value must not act
        // as a player's change, which would set the volume and click.
        toggle->setValueSilently(settings->*row.value);
        holder->addChild(toggle);
        toggle->onValueChanged = row.toggled;
    }
    // Not every player knows that a tap beside the box closes it.
    if (box->getChildByName(TextTable::getText(text_close_node)))
        wrapBoxButton(box, text_close_node, [this] { close(); });
    return true;
}

ToggleSwitch* OptionsPopup::switchIn(TextId holderName) const
{
    Node* holder = box ? box->getChildByName(TextTable::getText(holderName)) : nullptr;
    if (!holder || holder->getChildren().empty()) return nullptr;
    // Relies on the switch being the holder's first child, so the holder must be empty in the
    // layout. A first child of another type gives null.
    return dynamic_cast<ToggleSwitch*>(holder->getChildren().at(0));
}

void OptionsPopup::onMusicToggled(bool on)
{
    GameUtils::setMusicVolume(on ? kOnVolume : 0);
    click();
}

void OptionsPopup::onSoundToggled(bool on)
{
    GameUtils::setEffectsVolume(on ? kOnVolume : 0);
    click();
}

void OptionsPopup::onHandednessToggled(bool swapped)
{
    SettingsStore* settings = SettingsStore::getInstance();
    // Only a real change marks the store dirty, so repeating the same value causes no extra save.
    if (settings->controlsSwapped != swapped) {
        settings->controlsSwapped = swapped;
        settings->dirty = true;
    }
    // Sent after the flag is stored, so that listeners laying out their controls read the new
    // value.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(event_relayout));
    click();
}
