/*
 * Checks the three kinds of message NoticeManager shows: toasts on the running scene, prompts on a
 * screen and a small notice on a given node. Toasts are tracked in g_toasts by slot and prompts in
 * NoticeManager::prompts, and the tests compare those lists with the nodes found in the scene
 * after a counted number of frames. Sounds go to a recording backend, so their order can be read
 * back. Many frame counts stop just before a deadline and then step over it, which pins the timing
 * from both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingAudio.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "foundation/GameSounds.h"
#include "foundation/HostBridge.h"
#include "foundation/SettingsStore.h"
#include "screen_fixture.h"

using namespace engine;

namespace {

class NoticeTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        audio = installRecordingAudio();
        // Set here so that the sound checks do not depend on what the settings held before.
        SettingsStore::getInstance()->soundOn = true;
    }

    static Node* toast(int slot)
    {
        // Looks the node up by its slot name on whichever scene is running now, so a toast left on
        // a replaced scene is not found. A running scene must exist.
        return director()->getRunningScene()->getChildByName(NoticeManager::toastName(slot));
    }
    // The toast's centre height while it rests in its slot.
    static float restY(int slot, float height)
    {
        // Neighbouring slots lie one toast height apart. For a height of 50, slot 0 centres 30
        // above the banner and slot 1 80 above it, which leaves a gap of a tenth of the height
        // under the lowest toast.
        return HostBridge::getBannerSize().height + height * (static_cast<float>(slot) + 0.6f);
    }
    void showToast(const std::string& text, float seconds)
    {
        NoticeManager::showToast(text, Color3B::WHITE, seconds, true);
    }
    std::vector<std::string> promptSounds() const
    {
        std::vector<std::string> out;
        // Cuts the folder from the recorded path. A name without a slash stays whole, because npos
        // + 1 wraps to 0.
        for (const auto& call : callsOf(*audio, "playEffect"))
            out.push_back(call.file.substr(call.file.rfind('/') + 1));
        return out;
    }

    RecordingAudioBackend* audio = nullptr;
};

TEST_F(NoticeTest, ToastsStackInSlotsAboveTheBanner)
{
    showToast("first", 2.0f);
    showToast("second", 2.0f);
    Node* first = toast(0);
    Node* second = toast(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const float h = first->getContentSize().height;
    EXPECT_EQ(first->getParent(), scene) << "on the running scene, above the screen and its popups";
    EXPECT_EQ(first->getLocalZOrder(), NoticeManager::kNoticeZ);
    // Half a height below zero puts the toast's top edge exactly on the bottom edge of the screen.
    EXPECT_FLOAT_EQ(first->getPositionY(), -h * 0.5f) << "starts below the bottom edge";
    EXPECT_FLOAT_EQ(first->getPositionX(), 100.0f);

    frames(framesFor(0.3));
    EXPECT_FLOAT_EQ(first->getPositionY(), restY(0, h));
    EXPECT_FLOAT_EQ(second->getPositionY(), restY(1, second->getContentSize().height));
    EXPECT_EQ(g_toasts.size(), 2u);

    // Two seconds of rest and 0.3 s of sliding out, on top of the 0.3 s slide in already run.
    frames(framesFor(2.0 + 0.3));
    EXPECT_EQ(toast(0), nullptr) << "slid out and gone";
    EXPECT_TRUE(g_toasts.empty());
}

TEST_F(NoticeTest, EachToastFreesItsOwnSlotWhenItEnds)
{
    showToast("long", 5.0f);
    showToast("short", 0.5f);
    showToast("long too", 5.0f);
    // The short toast needs 0.3 s in, 0.5 s at rest and 0.3 s out. The long ones have over four
    // seconds to go, so a gap opens between them.
    frames(framesFor(0.3 + 0.5 + 0.3));
    ASSERT_NE(toast(0), nullptr) << "the first, longer toast is still up";
    EXPECT_EQ(toast(1), nullptr);
    ASSERT_NE(toast(2), nullptr);

    showToast("next", 1.0f);
    ASSERT_NE(toast(1), nullptr) << "the freed middle slot";
    EXPECT_EQ(g_toasts.size(), 3u);
    std::vector<int> slots;
    for (const ToastEntry& e : g_toasts) slots.push_back(e.slot);
    // Sorted because the list need not be in slot order: the toast that took slot 1 was shown
    // last.
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2}));
}

TEST_F(NoticeTest, ToastsOfAnOldSceneHoldNoSlots)
{
    showToast("old", 5.0f);
    showToast("old too", 5.0f);
    // Both toasts are cut off in the middle of their stay, so their entries cannot go by the
    // normal slide out. They must still give up slots 0 and 1.
    director()->replaceScene(Scene::create());
    frames(1);
    showToast("new", 1.0f);
    EXPECT_NE(toast(0), nullptr) << "slot 0 again";
    ASSERT_EQ(g_toasts.size(), 1u);
    EXPECT_EQ(g_toasts[0].slot, 0);
}

TEST_F(NoticeTest, AToastWithoutARunningSceneDoesNothing)
{
    director()->reset();
    ASSERT_EQ(director()->getRunningScene(), nullptr);
    showToast("nowhere", 1.0f);
    EXPECT_TRUE(g_toasts.empty());
}

TEST_F(NoticeTest, PromptsOfOneBurstAreStaggeredInTimeHeightAndSound)
{
    const float h = screen->getContentSize().height;
    std::vector<Node*> made;
    for (int i = 0; i < 6; ++i) {
        NoticeManager::showPrompt(screen, Vec2::ZERO, "Nice", false, nullptr, nullptr);
        // The newest prompt is the last entry, which is how the test gets hold of the node.
        made.push_back(NoticeManager::prompts.back());
    }
    // Prompts step down by 60: on a screen 720 high they lie at about 445, 385 and 325.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(made[i]->getPositionY(), 0.618f * h - 60.0f * i) << "prompt " << i;
    EXPECT_FLOAT_EQ(made[0]->getPositionX(), 0.7f * screen->getContentSize().width);

    frames(1);
    EXPECT_TRUE(made[0]->isVisible());
    EXPECT_FALSE(made[1]->isVisible());
    // One frame has been run already, so this completes framesFor(0.5), 31 frames in total. The
    // next step reaches 61, the count for one second.
    frames(framesFor(0.5) - 1);
    EXPECT_TRUE(made[1]->isVisible()) << "half a second later";
    EXPECT_FALSE(made[2]->isVisible());
    frames(framesFor(0.5) - 1);
    EXPECT_TRUE(made[2]->isVisible());

    // The sixth prompt starts 2.5 s after the first, so its sound has been played by now.
    frames(framesFor(2.5));
    // Dropping the first seven characters makes the constants comparable with the bare file names
    // from promptSounds().
    const std::string minor = std::string(sfx_prompt_minor).substr(7), major = std::string(sfx_prompt_major).substr(7);
    EXPECT_EQ(promptSounds(), (std::vector<std::string>{minor, minor, major, major, major, minor}));
}

TEST_F(NoticeTest, APromptStaysListedUntilItsRiseEnds)
{
    int risen = 0;
    NoticeManager::showPrompt(
        screen, Vec2::ZERO, "Pot!", true, [&risen] { ++risen; }, nullptr);
    Node* prompt = NoticeManager::prompts.back();
    EXPECT_EQ(prompt->getColor(), Color3B::RED);
    // 96 frames, one short of the 97 for 1.6 s. The two frames that follow step over the end of
    // the rise.
    frames(framesFor(0.1 + 1.5) - 1);
    EXPECT_EQ(risen, 0);
    EXPECT_EQ(NoticeManager::prompts.size(), 1u);
    frames(2);
    EXPECT_EQ(risen, 1);
    EXPECT_TRUE(NoticeManager::prompts.empty());
    // Leaving the list does not remove the prompt from the screen, so its node can still be read.
    EXPECT_NEAR(prompt->getScale(), 1.0f, 1e-5f) << "a red prompt ends at scale 1";
}

TEST_F(NoticeTest, RunAfterPromptsWaitsForThePromptsOnScreen)
{
    struct Case {
        int prompts;
        double wait;
    };
    // With nothing on screen the callback still waits half a second. Three prompts stretch that to
    // 2.3 s.
    for (const Case& c : {Case{0, 0.5}, Case{3, 2.3}}) {
        for (int i = 0; i < c.prompts; ++i) NoticeManager::showPrompt(screen, Vec2::ZERO, "x", false, nullptr, nullptr);
        bool ran = false;
        NoticeManager::runAfterPrompts(screen, [&ran] { ran = true; });
        frames(framesFor(c.wait) - 1);
        EXPECT_FALSE(ran) << c.prompts;
        frames(1);
        EXPECT_TRUE(ran) << c.prompts;
        // Prompts left over from one case would lengthen the wait measured in the next.
        NoticeManager::clear();
    }
}

TEST_F(NoticeTest, ClearTakesEverythingAwayAndNoRisenCallbackRunsAfter)
{
    int risen = 0;
    for (int i = 0; i < 3; ++i)
        NoticeManager::showPrompt(
            screen, Vec2::ZERO, "x", false, [&risen] { ++risen; }, nullptr);
    showToast("a", 3.0f);
    showToast("b", 3.0f);
    // Stops while the first prompt is rising and both toasts are at rest, so there are callbacks
    // and slide outs left to cancel.
    frames(framesFor(0.5));
    NoticeManager::clear();
    EXPECT_TRUE(NoticeManager::prompts.empty());
    EXPECT_TRUE(g_toasts.empty());
    EXPECT_EQ(toast(0), nullptr);
    EXPECT_EQ(toast(1), nullptr);
    // Longer than the third prompt would have needed: a start at 1 s plus 1.6 s.
    frames(framesFor(4.0));
    EXPECT_EQ(risen, 0);
}

TEST_F(NoticeTest, PromptsOfAScreenThatGoesLeaveTheList)
{
    for (int i = 0; i < 2; ++i) NoticeManager::showPrompt(screen, Vec2::ZERO, "x", false, nullptr, nullptr);
    director()->replaceScene(Scene::create());
    frames(2);  // the old screen and its prompts are gone
    EXPECT_TRUE(NoticeManager::prompts.empty());
    NoticeManager::clear();  // touches nothing that is gone
    bool ran = false;
    // The wait is the half second of an empty list. Entries left from the old screen would make it
    // longer.
    NoticeManager::runAfterPrompts(director()->getRunningScene(), [&ran] { ran = true; });
    frames(framesFor(0.5));
    EXPECT_TRUE(ran) << "counted no prompt that is gone";
}

TEST_F(NoticeTest, APromptWithAnArrivalSendsATrailToTheTarget)
{
    bool arrived = false;
    NoticeManager::showPrompt(screen, Vec2(100, 100), "Item", false, nullptr, [&arrived] { arrived = true; });
    frames(framesFor(0.8) - 1);
    EXPECT_FALSE(arrived);
    frames(2);
    EXPECT_TRUE(arrived);
    const auto sounds = promptSounds();
    // Searched for rather than compared by position, since the recorder may hold other effects as
    // well.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::string(TextTable::getText(sfx_item_fly)).substr(7)),
              sounds.end())
        << "the flight sound";
}

TEST_F(NoticeTest, ASmallNoticeFadesInAndOutOnItsNode)
{
    const size_t before = screen->getChildrenCount();
    NoticeManager::showNotice(screen, true);
    ASSERT_EQ(screen->getChildrenCount(), before + 1);
    // The notice is fetched as the last child, since it has just been added.
    Node* notice = screen->getChildren().back();
    EXPECT_EQ(notice->getPosition(), Vec2(640, 360));
    EXPECT_EQ(notice->getLocalZOrder(), NoticeManager::kNoticeZ);
    EXPECT_EQ(notice->getOpacity(), 0);
    frames(framesFor(0.3));
    EXPECT_EQ(notice->getOpacity(), 255);
    // Takes off the frames already run, so that the total since the notice appeared is
    // framesFor(2.4).
    frames(framesFor(2.4) - framesFor(0.3));
    EXPECT_EQ(screen->getChildrenCount(), before) << "gone after 2.4 s";
}

}  // namespace
