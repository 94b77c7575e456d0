/*
 * Tests the drop-down that the menu's settings button opens, with its music and sound switches.
 * Every test starts on a main menu whose buttons have slid in, and opens the drop-down by a tap or
 * by calling toggleSettingsMenu directly. Taps are followed by a wait that outlasts the press
 * guard, or the next tap might not count. The drop-down is found by name, and it loses that name
 * as soon as it starts to close, so a null lookup means closing or closed, not yet destroyed.
 */
#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "menu_fixture.h"
#include "screens/MainScene.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

class SettingsMenuTest : public MenuTest {
protected:
    // The base goes first, as it installs the host, the factories and the settings the menu is
    // built with. A fatal failure here keeps the test body from running, so tests may use the menu
    // without checking it.
    void SetUp() override
    {
        MenuTest::SetUp();
        showMenu();
        menu = dynamic_cast<MainScene*>(runningScreen());
        ASSERT_NE(menu, nullptr);
        frames(30);  // slid in
    }
    Node* dropDown() const { return menu->getChildByName(TextTable::getText(text_settings_menu_node)); }
    // The panel is the first child of the layout that is a Sprite; null if there is none.
    Node* panelOf(Node* layout) const
    {
        for (Node* child : layout->getChildren())
            if (dynamic_cast<Sprite*>(child)) return child;
        return nullptr;
    }
    // The switches on the panel: music first, then sound.
    std::vector<EffectButton*> switches(Node* layout) const
    {
        // Stays empty when there is no panel. The order is that of the panel's children, and tests
        // rely on it for index 0 as music and index 1 as sound.
        std::vector<EffectButton*> found;
        if (Node* panel = panelOf(layout))
            for (Node* child : panel->getChildren())
                if (auto* b = dynamic_cast<EffectButton*>(child)) found.push_back(b);
        return found;
    }
    static void tapAt(Node* node, const Vec2& local) { tap(node->convertToWorldSpace(local)); }
    static void tapMiddle(Node* node)
    {
        tapAt(node, Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
    }
    void tapSettings() { tapMiddle(menu->getChildByName(TextTable::getText(text_settings_button_node))); }
    // Past the press's ghost and the press guard.
    static void afterPress() { frames(framesFor(0.35)); }

    // Borrowed: the running scene owns the menu.
    MainScene* menu = nullptr;
};

TEST_F(SettingsMenuTest, TheButtonOpensAndClosesItAndANewOneComesWhileTheOldFades)
{
    tapSettings();
    Node* first = dropDown();
    ASSERT_NE(first, nullptr) << "opened at the press";
    EXPECT_EQ(first->getLocalZOrder(), -1) << "under the buttons";
    EXPECT_EQ(first->getContentSize(), g_visibleSize);
    EXPECT_EQ(first->getOpacity(), 0);
    afterPress();
    EXPECT_EQ(first->getOpacity(), 255) << "faded in over 0.3 s";

    tapSettings();
    EXPECT_EQ(dropDown(), nullptr) << "closing: out of lookup at once";
    ASSERT_EQ(first->getParent(), menu) << "still fading";
    EXPECT_EQ(first->getName(), TextTable::getText(text_default_string));

    // Keeps the old node alive after the menu lets go of it, so that asking for its parent further
    // down is still valid.
    RefPtr<Node> fading(first);
    frames(framesFor(0.1));
    // Called directly because a tap just 6 frames after the last one could still meet the press
    // guard.
    menu->toggleSettingsMenu();
    Node* second = dropDown();
    ASSERT_NE(second, nullptr) << "a new one while the old one still fades";
    EXPECT_NE(second, first);
    // 6 + 15 makes 21 frames since the old one began to close, enough for it to leave the menu
    // while the new one stays.
    frames(framesFor(0.25));
    EXPECT_EQ(first->getParent(), nullptr) << "the faded one is gone";
    EXPECT_EQ(dropDown(), second);
}

TEST_F(SettingsMenuTest, ThePanelHangsFromTheButtonAndATapBesideTheSwitchesClosesIt)
{
    tapSettings();
    afterPress();
    RefPtr<Node> layout(dropDown());  // held: it goes once it has faded
    ASSERT_NE(layout.get(), nullptr);
    Node* panel = panelOf(layout.get());
    ASSERT_NE(panel, nullptr);
    const Size size = panel->getContentSize();
    // The anchor lies half the panel's width below its top edge. A panel 100 wide and 300 tall
    // would have (300 - 50) / 300, about 0.83.
    EXPECT_FLOAT_EQ(panel->getAnchorPoint().y, (size.height - size.width / 2) / size.height);
    Node* settingsButton = menu->getChildByName(TextTable::getText(text_settings_button_node));
    // Compares the panel's anchor point with the button's position in world space, since the two
    // have different parents.
    EXPECT_EQ(panel->convertToWorldSpaceAR(Vec2::ZERO), menu->convertToWorldSpace(settingsButton->getPosition()));
    ASSERT_EQ(switches(layout.get()).size(), 2u);
    EXPECT_EQ(switches(layout.get())[0]->home, Vec2(38, 189));
    EXPECT_EQ(switches(layout.get())[1]->home, Vec2(38, 108));

    // At height 30 the tap is well below the switches, whose homes are at 108 and 189.
    tapAt(panel, Vec2(size.width * 0.5f, 30));  // the panel's foot, below the switches
    EXPECT_EQ(dropDown(), nullptr) << "the panel is part of the layer";
    frames(framesFor(0.35));
    EXPECT_EQ(layout->getParent(), nullptr);

    tapSettings();
    ASSERT_NE(dropDown(), nullptr);
    afterPress();
    tap(Vec2(200, 200));  // anywhere else on the screen
    EXPECT_EQ(dropDown(), nullptr);
}

TEST_F(SettingsMenuTest, TheSwitchesTurnMusicAndSoundOffAndOnAtHalfVolume)
{
    // Member pointers let one loop body check both switches against their own flag and volume.
    struct Case {
        const char* what;
        size_t index;
        bool SettingsStore::*on;
        float SettingsStore::*volume;
        TextId onImage, offImage;
    };
    const Case cases[] = {
        {"music", 0, &SettingsStore::musicOn, &SettingsStore::musicVolume, text_music_on_image, text_music_off_image},
        {"sound", 1, &SettingsStore::soundOn, &SettingsStore::soundVolume, text_sound_on_image, text_sound_off_image},
    };
    // Music has to be playing first, or turning the switch off would have nothing to pause.
    GameUtils::startMusic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Any value but 0.5 would do: it shows that turning the switch back on sets the volume
        // rather than keeping the old one.
        settings->*c.volume = 0.8f;
        settings->dirty = false;
        tapSettings();
        afterPress();
        ASSERT_NE(dropDown(), nullptr);
        // Fetched anew for each case, because every opening builds a new drop-down with its own
        // switches.
        EffectButton* toggle = switches(dropDown())[c.index];
        EXPECT_EQ(toggle->normalImage, TextTable::getText(c.onImage));

        tapMiddle(toggle);
        afterPress();
        EXPECT_FALSE(settings->*c.on);
        EXPECT_TRUE(settings->dirty);
        EXPECT_EQ(toggle->normalImage, TextTable::getText(c.offImage));
        ASSERT_NE(dropDown(), nullptr) << "a switch leaves the drop-down open";
        // The pause and resume are checked for the music switch alone; the sound switch has no
        // such state here.
        if (c.index == 0) {
            EXPECT_EQ(AudioEngine::getInstance()->getMusicState(), AudioEngine::MusicState::Paused);
        }

        tapMiddle(toggle);
        afterPress();
        EXPECT_TRUE(settings->*c.on);
        EXPECT_FLOAT_EQ(settings->*c.volume, 0.5f) << "half volume, not the one stored before";
        EXPECT_EQ(toggle->normalImage, TextTable::getText(c.onImage));
        if (c.index == 0) {
            EXPECT_EQ(AudioEngine::getInstance()->getMusicState(), AudioEngine::MusicState::Playing);
        }
        // Closes the drop-down and lets it fade, so that the next case's tap on the settings
        // button opens one instead of closing this one.
        menu->toggleSettingsMenu();
        frames(framesFor(0.35));
    }
}

TEST_F(SettingsMenuTest, SwitchesShowTheStoredStateWhenTheyOpen)
{
    // The two flags differ, so switches that were mixed up or that ignored the store would show
    // the wrong images.
    settings->musicOn = false;
    settings->soundOn = true;
    menu->toggleSettingsMenu();
    ASSERT_NE(dropDown(), nullptr);
    std::vector<EffectButton*> both = switches(dropDown());
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->normalImage, TextTable::getText(text_music_off_image));
    EXPECT_EQ(both[1]->normalImage, TextTable::getText(text_sound_on_image));
}

}  // namespace
