/*
 * Tests four popups: the back confirmation, the options, the quit menu and the level intro. Popups
 * are put on the fixture's screen, opened and then driven by taps, keys and frames, while
 * callbacks write to counters or a shared log whose order is compared. Many checks are about when
 * something happens: at the press, after its animation, or once another popup has closed. Some
 * popups stay on the screen's list after closing and others leave it, so a pointer may outlive its
 * popup in the second kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/StringUtils.h"
#include "engine/ui/Button.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/Save.h"
#include "play/LevelCatalog.h"
#include "popup_fixture.h"
#include "screens/BackConfirmPopup.h"
#include "screens/LevelIntroPopup.h"
#include "screens/OptionsPopup.h"
#include "screens/QuitPopup.h"
#include "ui/ToggleSwitch.h"

using namespace engine;

namespace {

std::string labelOf(Node* box, TextId name)
{
    auto* label = dynamic_cast<LabelProtocol*>(box->getChildByName(TextTable::getText(name)));
    return label ? label->getString() : "<none>";
}

// ---------------------------------------------------------------- back confirm

class BackConfirmTest : public PopupTest {
protected:
    // Adds the popup without opening it. The null check is not fatal because gtest's fatal
    // assertions need a function that returns void.
    BackConfirmPopup* make()
    {
        BackConfirmPopup* p = BackConfirmPopup::create();
        EXPECT_NE(p, nullptr);
        screen->addPopup(p);
        return p;
    }
};

TEST_F(BackConfirmTest, ModeChoosesTheMessage)
{
    BackConfirmPopup* p = make();
    // Read before any mode is set, while the label still holds the layout's own text.
    const std::string fromLayout = labelOf(p->box, text_number_node);
    struct Case {
        int mode;
        std::string message;
    } cases[] = {
        {7, fromLayout},  // no such mode: the layout's own
        {0, TextTable::getText(text_leave_game_message)},
        {1, TextTable::getText(text_quit_game_message)},
        {2, TextTable::getText(text_leave_screen_message)},
        {-1, TextTable::getText(text_leave_screen_message)},  // unchanged from the mode before
    };
    // One popup goes through all the cases, so their order matters: 7 must come while the layout's
    // text is untouched, and -1 right after 2, whose message it leaves in place.
    for (const Case& c : cases) {
        p->setMode(static_cast<BackConfirmPopup::Mode>(c.mode));
        EXPECT_EQ(labelOf(p->box, text_number_node), c.message) << "mode " << c.mode;
    }
}

TEST_F(BackConfirmTest, ConfirmRunsAtThePressAndLeavesItOpen)
{
    BackConfirmPopup* p = make();
    p->open();
    frames(framesFor(0.5));
    pressButton(p->confirmButton);  // nothing to run yet
    EXPECT_FALSE(p->closed);
    int confirmed = 0;
    // Set after the popup has opened, and still used: the callback is looked up at the press. The
    // press before it shows that an empty one is accepted.
    p->onConfirm = [&] { ++confirmed; };
    pressButton(p->confirmButton);
    EXPECT_EQ(confirmed, 1);  // at the press, not after its animation
    // A full second, so that a late close or a second run of the callback would show.
    frames(framesFor(1));
    EXPECT_FALSE(p->closed);
    pressButton(p->closeButton);
    EXPECT_TRUE(p->closed);
    frames(framesFor(3));
    EXPECT_EQ(screen->findPopup(p->getName()), p) << "the screen keeps it";
    EXPECT_EQ(confirmed, 1);
}

// --------------------------------------------------------------------- options

class OptionsTest : public PopupTest {
protected:
    // Returns the popup open and at rest: 30 frames pass before a test touches its switches.
    OptionsPopup* make()
    {
        OptionsPopup* p = OptionsPopup::create();
        EXPECT_NE(p, nullptr);
        screen->addPopup(p);
        p->open();
        frames(framesFor(0.5));
        return p;
    }
    // Taps a switch and lets it finish its move.
    void toggle(OptionsPopup* p, TextId holder)
    {
        // A missing switch ends this helper but not the test, whose later checks on the setting
        // then fail as well.
        ToggleSwitch* s = p->switchIn(holder);
        ASSERT_NE(s, nullptr) << TextTable::getText(holder);
        tap(onScreen(s));
        frames(framesFor(0.2));
    }
    int relayouts = 0;
    // Counts relayout events through a listener with a fixed priority, which is not tied to a
    // node. Call it once per test, as a second listener would count every event twice.
    void countRelayouts()
    {
        auto* listener =
            EventListenerCustom::create(TextTable::getText(event_relayout), [this](EventCustom*) { ++relayouts; });
        dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
};

TEST_F(OptionsTest, SwitchesShowAndWriteTheStoredSettings)
{
    auto* settings = SettingsStore::getInstance();
    // Written before the popup is made, because its switches take their state from the store.
    // Music is left at its default of on, so the three switches do not all show the same value.
    settings->soundOn = false;
    settings->controlsSwapped = true;
    OptionsPopup* p = make();
    EXPECT_TRUE(p->switchIn(text_music_holder_node)->value);
    EXPECT_FALSE(p->switchIn(text_sound_holder_node)->value);
    EXPECT_TRUE(p->switchIn(text_handedness_holder_node)->value);

    toggle(p, text_music_holder_node);
    EXPECT_FALSE(settings->musicOn);
    toggle(p, text_sound_holder_node);
    EXPECT_TRUE(settings->soundOn);
    // Turning sound on also sets its volume to half, beside setting the flag.
    EXPECT_FLOAT_EQ(settings->soundVolume, 0.5f);
    toggle(p, text_handedness_holder_node);
    EXPECT_FALSE(settings->controlsSwapped);
    EXPECT_TRUE(settings->dirty);
}

TEST_F(OptionsTest, ChoicesSurviveARestartOfTheStore)
{
    OptionsPopup* p = make();
    toggle(p, text_music_holder_node);
    toggle(p, text_handedness_holder_node);
    GameUtils::saveAllRecords();  // as when the screen leaves
    // Saving goes through jobs, so loading before they are done could read the old values. The
    // assertion stops the test in that case.
    ASSERT_TRUE(Save::waitForJobs(10));
    // A second store with the same key, not the shared instance, so what it holds after loading
    // must have come from storage.
    SettingsStore stored(SettingsStore::kStorageKey, false);
    stored.load();
    EXPECT_FALSE(stored.musicOn);
    EXPECT_TRUE(stored.soundOn);
    EXPECT_TRUE(stored.controlsSwapped);
}

TEST_F(OptionsTest, TheClickFollowsTheSoundSwitch)
{
    OptionsPopup* p = make();
    struct Case {
        bool soundOnAfter;
        int clicks;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        // The count keeps growing, so each case compares it with its value just before the tap.
        const int before = effectsPlayed(sfx_click);
        // The setting changes before the click is decided: turning sound off is silent, and
        // turning it on is heard. The cases depend on their order, since the second undoes the
        // first.
        toggle(p, text_sound_holder_node);
        EXPECT_EQ(SettingsStore::getInstance()->soundOn, c.soundOnAfter);
        EXPECT_EQ(effectsPlayed(sfx_click) - before, c.clicks) << "sound on after: " << c.soundOnAfter;
    }
}

TEST_F(OptionsTest, HandednessAlwaysAsksForARelayoutButStoresOnlyAChange)
{
    countRelayouts();
    auto* settings = SettingsStore::getInstance();
    // The handler is called without a popup. False is already the stored value, so the relayout is
    // asked for but nothing is marked for saving.
    OptionsPopup::onHandednessToggled(false);
    EXPECT_EQ(relayouts, 1);
    EXPECT_FALSE(settings->dirty);
    OptionsPopup::onHandednessToggled(true);
    EXPECT_EQ(relayouts, 2);
    EXPECT_TRUE(settings->controlsSwapped);
    EXPECT_TRUE(settings->dirty);
}

TEST_F(OptionsTest, ModalDialogClosesOnlyByItsButton)
{
    for (bool modal : {true, false}) {
        // Made, added and opened in one call. A dialog made this way leaves the screen once
        // closed, unlike one added by hand.
        OptionsPopup* p = OptionsPopup::showDialog(screen, modal);
        ASSERT_NE(p, nullptr);
        frames(framesFor(0.5));
        tap(Vec2(20, 20));  // beside the box
        frames(1);
        EXPECT_EQ(p->closed, !modal) << "modal " << modal;
        if (modal) {
            // The back key must not close a modal dialog either, so the test closes it by calling
            // close.
            dispatcher()->dispatchKey(KeyCode::BACK, true);
            dispatcher()->dispatchKey(KeyCode::BACK, false);
            EXPECT_FALSE(p->closed);
            p->close();
        }
        frames(framesFor(1));
        // Taken off after closing, and gone: only the pointer is compared.
        EXPECT_EQ(std::count(screen->popups.begin(), screen->popups.end(), p), 0);
    }
}

// ------------------------------------------------------------------------ quit

class QuitTest : public PopupTest {
protected:
    // Resume and restart write their names to the log. Leave gets no callback, so its press should
    // add nothing.
    QuitPopup* make()
    {
        QuitPopup* p = QuitPopup::create();
        EXPECT_NE(p, nullptr);
        p->onResume = [this] { log.push_back("resume"); };
        p->onRestart = [this] { log.push_back("restart"); };
        screen->addPopup(p);
        return p;
    }
    EffectButton* button(QuitPopup* p, TextId name)
    {
        return dynamic_cast<EffectButton*>(p->box->getChildByName(TextTable::getText(name)));
    }
    // One flag per button in the order resume, restart, leave; a hidden count of 0 means visible.
    // All three must exist, as the result of the lookup is used unchecked.
    std::vector<bool> shown(QuitPopup* p)
    {
        std::vector<bool> out;
        for (TextId name : {text_resume_node, text_quit_restart_node, text_leave_node})
            out.push_back(button(p, name)->hidden == 0);
        return out;
    }
};

TEST_F(QuitTest, ButtonsComeInOneAfterTheOtherAtEveryOpening)
{
    QuitPopup* p = make();
    // The second round shows that opening hides the buttons again; without that they would still
    // be visible from the first.
    for (int opening = 0; opening < 2; ++opening) {
        p->open();
        EXPECT_EQ(shown(p), (std::vector<bool>{false, false, false}));
        // The buttons appear 6 frames apart: resume by frame 6, restart by frame 12 and leave by
        // frame 18.
        frames(framesFor(0.1));
        EXPECT_EQ(shown(p), (std::vector<bool>{true, false, false}));
        frames(6);
        EXPECT_EQ(shown(p), (std::vector<bool>{true, true, false}));
        frames(6);
        EXPECT_EQ(shown(p), (std::vector<bool>{true, true, true}));
        p->close();
        frames(framesFor(1));
    }
}

TEST_F(QuitTest, EachButtonRunsItsActionAfterItsPressThenCloses)
{
    QuitPopup* p = make();
    struct Case {
        TextId button;
        std::vector<std::string> log;  // leave has no action: it only closes
    } cases[] = {{text_resume_node, {"resume"}}, {text_quit_restart_node, {"restart"}}, {text_leave_node, {}}};
    for (const Case& c : cases) {
        log.clear();
        p->open();
        // 36 frames, well past frame 18 when the last button has come in, so every button can be
        // pressed.
        frames(framesFor(0.6));
        pressButton(button(p, c.button));
        EXPECT_TRUE(log.empty()) << "runs after the press animation";
        EXPECT_FALSE(p->closed);
        // The press animation ends within these 24 frames; after that the action has run and the
        // popup is closed, with or without a callback.
        frames(framesFor(0.4));
        EXPECT_EQ(log, c.log) << TextTable::getText(c.button);
        EXPECT_TRUE(p->closed);
        // Lets the closing finish, since the next case opens the same popup again.
        frames(framesFor(1));
    }
}

TEST_F(QuitTest, QueuedOpeningStillStaggersTheButtons)
{
    QuitPopup* other = make();
    other->open();
    QuitPopup* p = make();
    // Set before opening, so that the popup waits for the one already open.
    p->queueWhenBusy = true;
    p->open();
    EXPECT_TRUE(p->closed) << "waits in the queue";
    EXPECT_EQ(shown(p), (std::vector<bool>{false, false, false}));
    other->close();
    // One second has to cover the other popup's closing, this one's opening and all three buttons.
    // The stagger must count from the real opening, not from the call that queued it.
    frames(framesFor(1));
    EXPECT_FALSE(p->closed);
    EXPECT_EQ(shown(p), (std::vector<bool>{true, true, true}));
}

// ------------------------------------------------------------------ level intro

TEST_F(PopupTest, IntroShowsTheLevelAndItsBalls)
{
    // Levels count from 0 inside and from 1 in the title, so level 9 reads "Level 10".
    struct Case {
        int level;
        std::string title;
    } cases[] = {{0, "Level 1"}, {9, "Level 10"}, {120, "Level 121"}};
    for (const Case& c : cases) {
        LevelIntroPopup* p = LevelIntroPopup::create();
        ASSERT_NE(p, nullptr);
        // Fills in the labels at once: the popup is neither added to a screen nor opened here.
        p->setLevel(c.level);
        // The expected number comes from the catalog, so editing a level's balls does not break
        // the test.
        const size_t balls = LevelCatalog::getLevel(static_cast<unsigned>(c.level)).objectBalls.size();
        EXPECT_EQ(labelOf(p->box, text_title_member), c.title);
        EXPECT_EQ(labelOf(p->box, text_goal_node),
                  StringUtils::format(TextTable::getText(text_format_goal), static_cast<int>(balls)));
        EXPECT_EQ(labelOf(p->box, text_count_node), "x " + std::to_string(balls));
    }
}

TEST_F(PopupTest, IntroWaitsForAnOpenPopupAndPlaysWithoutClosing)
{
    QuitPopup* other = QuitPopup::create();
    screen->addPopup(other);
    other->open();
    int played = 0;
    // The three callbacks are for play, opened and closed, in that order. With the other popup
    // still open, none of them may run yet.
    LevelIntroPopup* p = LevelIntroPopup::showDialog(
        screen, 4, [&] { ++played; }, [this] { log.push_back("open"); }, [this] { log.push_back("close"); }, true,
        false);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->closed);
    EXPECT_TRUE(log.empty());
    other->close();
    frames(framesFor(1));
    // The opened callback runs when the popup really opens, after the other one has closed, and
    // not when it was asked for.
    EXPECT_EQ(log, std::vector<std::string>{"open"});
    EXPECT_NEAR(p->box->getPositionY(), 0.6f * p->getContentSize().height, 0.5f);
    pressButton(p->playButton);
    // Play runs at the press and does not close the intro; whoever shows the intro has to close
    // it.
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(p->closed);
    tap(Vec2(20, 20));  // beside the box
    // The closed callback has run before any further frame, so it marks the start of the closing
    // and not its end.
    EXPECT_EQ(log, (std::vector<std::string>{"open", "close"}));
    frames(framesFor(1));
    // The one left is the quit popup, which was added by hand and stays on the list although it is
    // closed.
    EXPECT_EQ(screen->popups.size(), 1u) << "the intro leaves the screen once closed";
}

}  // namespace
