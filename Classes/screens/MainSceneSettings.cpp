// The main menu's settings drop-down: a tap-anywhere layer with the music
// and sound switches on a panel under the settings button.
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/ui/Layout.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"
#include "screens/MainScene.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

// Negative, so the layer sits below siblings of z 0 and up and does not cover the settings button
// that toggles it.
constexpr int kMenuZ = -1;
constexpr float kSwitchSlide = 0.2f;
const Vec2 kMusicSwitchHome(38.0f, 189.0f);
const Vec2 kSoundSwitchHome(38.0f, 108.0f);
const SlideEdges kInPlace{SlideEdge::None, SlideEdge::None};

std::string text(TextId id) { return TextTable::getText(id); }

bool musicOn()
{
    SettingsStore* settings = SettingsStore::getInstance();
    return settings && settings->musicOn;
}

bool soundOn()
{
    SettingsStore* settings = SettingsStore::getInstance();
    return settings && settings->soundOn;
}

void showSwitch(EffectButton* toggle, TextId onImage, TextId offImage, bool on)
{
    toggle->loadTextures(text(on ? onImage : offImage), text(text_default_string), text(text_default_string),
                         ui::TextureResType::PLIST);
}

// A switch of the panel, at `home` in the panel's space.
EffectButton* addSwitch(Node* panel, const Vec2& home, TextId image, std::function<void(EffectButton*)> onToggle)
{
    EffectButton* button =
        EffectButton::create(nullptr, home, kInPlace, kSwitchSlide, text(image), text(text_default_string),
                             text(text_default_string), ui::TextureResType::PLIST);
    if (!button) return nullptr;
    // The button owns its callback, so it is alive whenever the callback runs.
    button->onClick = [button, onToggle] { onToggle(button); };
    panel->addChild(button);
    button->show();
    return button;
}

}  // namespace

void MainScene::toggleSettingsMenu()
{
    // The layer's name is the only record of the menu being open; no flag is kept. A layer already
    // fading out has lost its name, so it is not found here and a new one is built.
    if (Node* open = getChildByName(text(text_settings_menu_node))) return closeSettingsMenu(open, kMenuFade);

    auto* layout = ui::Layout::create();
    layout->setContentSize(g_visibleSize);
    layout->setTouchEnabled(true);
    layout->setCascadeOpacityEnabled(true);
    layout->setName(text(text_settings_menu_node));
    layout->addClickEventListener([this, layout](Ref*) { closeSettingsMenu(layout, kMenuFade); });
    addChild(layout, kMenuZ);
    // Set before the fade starts, so the layer does not flash at full opacity. With opacity
    // cascading here and on the panel, the single action fades the panel along with the layer.
    layout->setOpacity(0);
    layout->runAction(FadeIn::create(kMenuFade));

    Sprite* panel = Sprite::createWithSpriteFrameName(text(text_frame_settings_panel));
    // Without the frame the layer stays up empty, and a tap on it still closes it.
    if (!panel) return;
    // The panel's top end sits behind the button: it hangs from it.
    const Size size = panel->getContentSize();
    // Puts the anchor half a panel width below the top edge: a panel 100 wide and 300 high gets
    // (300 - 50) / 300 = 0.83. A height of zero would divide by zero, so such a panel keeps its
    // default anchor.
    if (size.height > 0) panel->setAnchorPoint(Vec2(0.5f, (size.height - size.width * 0.5f) / size.height));
    panel->setCascadeOpacityEnabled(true);
    // The button's position is in the scene's space and the panel's in the layer's, so it is
    // converted by way of world space.
    if (EffectButton* settings = getSettingsButton())
        panel->setPosition(layout->convertToNodeSpace(convertToWorldSpace(settings->getPosition())));
    layout->addChild(panel);

    addSwitch(panel, kMusicSwitchHome, musicOn() ? text_music_on_image : text_music_off_image,
              [this](EffectButton* b) { onMusicToggle(b); });
    addSwitch(panel, kSoundSwitchHome, soundOn() ? text_sound_on_image : text_sound_off_image,
              [this](EffectButton* b) { onSoundToggle(b); });
}

void MainScene::closeSettingsMenu(Node* layout, float seconds)
{
    layout->setName(text(text_default_string));
    // Ends a fade-in still running, which would go on writing the opacity against the fade-out. On
    // a repeated call it also drops the earlier fade, leaving one removal pending.
    layout->stopAllActions();
    layout->runAction(Sequence::create(FadeOut::create(seconds), RemoveSelf::create()));
}

void MainScene::onMusicToggle(EffectButton* toggle)
{
    // The setter stores the new state, so musicOn() differs between this line and the next: when
    // on, it picks volume 0, then reads off and picks the off image.
    GameUtils::setMusicVolume(musicOn() ? 0.0f : kSwitchedOnVolume);
    showSwitch(toggle, text_music_on_image, text_music_off_image, musicOn());
}

void MainScene::onSoundToggle(EffectButton* toggle)
{
    GameUtils::setEffectsVolume(soundOn() ? 0.0f : kSwitchedOnVolume);
    showSwitch(toggle, text_sound_on_image, text_sound_off_image, soundOn());
}
