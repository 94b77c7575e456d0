/*
 * Drives the result popup through wins, losses and rewarded videos, and checks its buttons, score,
 * stars, sounds and callbacks. make() wires the popup's callbacks to the shared log and adds it to
 * the screen; show() sets the state, opens it and lets three seconds pass. Video results arrive
 * from another thread and take effect only when the engine runs frames. Several tests reuse one
 * popup over many openings, so whatever an earlier opening leaves behind is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/HostBridgeJni.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "foundation/GameSounds.h"
#include "foundation/HostBridge.h"
#include "popup_fixture.h"
#include "screens/ResultPopup.h"

using namespace engine;

namespace {

class ResultTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        HostBridge::installEntryPoints();
        // The toast slots are global and one test counts them, so they must start empty.
        HostBridge::g_centreToastSlots.clear();
    }
    ResultPopup* make()
    {
        ResultPopup* p = ResultPopup::create();
        EXPECT_NE(p, nullptr);
        // Each callback writes one word to the log, so a test can check which actions ran, in what
        // order and how often.
        p->onBackToMap = [this] { log.push_back("map"); };
        p->onRestart = [this] { log.push_back("restart"); };
        p->onContinue = [this] { log.push_back("continue"); };
        screen->addPopup(p);
        return p;
    }
    // The state set and the popup opened, then its content played out.
    void show(ResultPopup* p, bool won, int score, int stars)
    {
        // The state goes in before open(), since opening already depends on it: the won or lost
        // sound is expected as soon as open() returns.
        p->setState(won, score, stars);
        p->open();
        frames(framesFor(3));
    }
    // The buttons on show, by name, with their x.
    std::vector<std::pair<std::string, float>> buttonsShown(ResultPopup* p)
    {
        std::vector<std::pair<std::string, float>> out;
        // The order is fixed as exit, restart, continue and then video. ButtonsByOutcome compares
        // whole lists, so its expected lists must keep the same order.
        for (EffectButton* b : {p->exitButton, p->restartButton, p->continueButton})
            if (b->hidden == 0 && b->isVisible()) out.emplace_back(b->getName(), b->home.x);
        if (p->videoButton->isVisible()) out.emplace_back("video", p->videoButton->getPositionX());
        return out;
    }
    Node* child(ResultPopup* p, TextId a) { return p->box->getChildByName(TextTable::getText(a)); }
    // Gives null when the first name is missing, without looking for the second.
    Node* child(ResultPopup* p, TextId a, TextId b)
    {
        Node* n = child(p, a);
        return n ? n->getChildByName(TextTable::getText(b)) : nullptr;
    }
    std::string scoreText(ResultPopup* p)
    {
        return dynamic_cast<LabelProtocol*>(child(p, text_score_panel_node, text_score_node))->getString();
    }
    int starsLit(ResultPopup* p)
    {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += child(p, text_star_panel_node, text_star_node_first + i)->isVisible();
        return n;
    }
    // Counts the particle systems that sit directly under the box.
    int bursts(ResultPopup* p)
    {
        int n = 0;
        for (Node* c : p->box->getChildren()) n += dynamic_cast<ParticleSystem*>(c) != nullptr;
        return n;
    }
    // The host reports a rewarded video, from its own thread.
    static void hostReports(int result)
    {
        // The join means the report has been made when this returns, but its effect still needs a
        // frame. In these tests 0 is a video watched to the end and 1 a failed one.
        std::thread([result] { nativeRewardedResult(nullptr, nullptr, 0, result); }).join();
    }
    // Unlike pressButton, this does not wait 0.4 s first, so two taps can follow closely on each
    // other.
    void tapVideo(ResultPopup* p)
    {
        tap(onScreen(p->videoButton));
        frames(1);
    }
};

TEST_F(ResultTest, ButtonsByOutcome)
{
    using Shown = std::vector<std::pair<std::string, float>>;
    // After a win a ready video changes nothing. After a loss continue is gone: without a video
    // the two remaining buttons move to 430 and 850, and with one the video button takes
    // continue's place at 950.
    struct Case {
        bool won, videoReady;
        Shown buttons;
    } cases[] = {
        {true, false, {{"exit", 330}, {"restart", 640}, {"continue", 950}}},
        {true, true, {{"exit", 330}, {"restart", 640}, {"continue", 950}}},
        {false, false, {{"exit", 430}, {"restart", 850}}},
        {false, true, {{"exit", 330}, {"restart", 640}, {"video", 950}}},
    };
    ResultPopup* p = make();
    for (const Case& c : cases) {
        setRewardedReady(c.videoReady);
        show(p, c.won, 500, 2);
        EXPECT_EQ(buttonsShown(p), c.buttons) << "won " << c.won << " video " << c.videoReady;
        EXPECT_EQ(p->pointer->isVisible(), c.won);
        p->close();
        // The close gets a second to finish before the same popup is opened for the next case.
        frames(framesFor(1));
    }
}

TEST_F(ResultTest, AWinCountsTheScoreAndLightsItsStarsOneByOne)
{
    ResultPopup* p = make();
    p->setState(true, 1234, 2);
    p->open();
    EXPECT_EQ(effectsPlayed(sfx_result_won), 1);
    EXPECT_EQ(scoreText(p), "0");
    frames(framesFor(1.0));
    const int midway = std::stoi(scoreText(p));
    // The bounds are wide because only a count under way matters: after one second 1234 should be
    // neither untouched nor nearly reached.
    EXPECT_GT(midway, 400);
    EXPECT_LT(midway, 800);
    EXPECT_EQ(starsLit(p), 0);
    // framesFor adds one frame per call, so 61 + 28 = 89 frames have run, about 1.48 s. The next
    // wait adds 25, which makes 114 frames or 1.9 s, just past the second star.
    frames(framesFor(0.45));  // 1.4 s: the first star
    EXPECT_EQ(starsLit(p), 1);
    EXPECT_EQ(bursts(p), 1);
    frames(framesFor(0.4));  // 1.8 s: the second; no third
    EXPECT_EQ(starsLit(p), 2);
    frames(framesFor(2));
    EXPECT_EQ(starsLit(p), 2);
    EXPECT_EQ(scoreText(p), "1234");
    EXPECT_FLOAT_EQ(child(p, text_star_panel_node, text_star_place_node_first)->getScale(), 0.0f)
        << "the lit stars' places are gone";
    // Only two stars were won, so the third place must still be there.
    EXPECT_GT(child(p, text_star_panel_node, text_star_place_node_last)->getScale(), 0.0f);
    EXPECT_EQ(child(p, text_star_panel_node)->getPosition(), Vec2(640, 550));
}

TEST_F(ResultTest, StarsGrowBackToTheirSizeAtEveryOpening)
{
    ResultPopup* p = make();
    // The size is read before the first opening, while no animation has touched it.
    const float laidOut = child(p, text_star_panel_node, text_star_node_first)->getScale();
    // Each round closes the popup while the first star is only partly grown. If an opening took
    // the current scale as the full size, the star would end up smaller than laid out.
    for (int opening = 0; opening < 3; ++opening) {
        p->setState(true, 100, 3);
        p->open();
        frames(framesFor(1.5));  // mid-way through the first star's growth
        p->close();
        frames(framesFor(0.5));
    }
    show(p, true, 100, 3);
    frames(framesFor(2));  // the last star's spring settles
    EXPECT_NEAR(child(p, text_star_panel_node, text_star_node_first)->getScale(), laidOut, 1e-3f);
}

TEST_F(ResultTest, ShownCallbackAndALossWithNoStars)
{
    ResultPopup* p = make();
    int shown = 0;
    p->onShown = [&] { ++shown; };
    p->setState(false, 800, 0);
    p->open();
    EXPECT_EQ(effectsPlayed(sfx_result_lost), 1);
    // 97 frames, about 1.6 s, are too early for the callback. The 13 that follow bring the total
    // to 110, about 1.83 s, by which time it has run exactly once.
    frames(framesFor(1.6));
    EXPECT_EQ(shown, 0);
    frames(framesFor(0.2));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(child(p, text_star_panel_node)->isVisible()) << "the empty star row still comes in";
    EXPECT_EQ(starsLit(p), 0);
    EXPECT_EQ(scoreText(p), "0") << "a loss does not count up";
    EXPECT_FALSE(child(p, text_shine)->isVisible()) << "no shine after a loss";
    p->open();  // already open: nothing again
    EXPECT_EQ(effectsPlayed(sfx_result_lost), 1);
}

TEST_F(ResultTest, ButtonsRunTheirActionThenClose)
{
    ResultPopup* p = make();
    struct Case {
        bool won;
        TextId button;
        std::string action;
    } cases[] = {
        {true, text_continue_node, "continue"}, {true, text_exit_node, "map"}, {false, text_restart_node, "restart"}};
    for (const Case& c : cases) {
        log.clear();
        show(p, c.won, 10, 1);
        auto* b = dynamic_cast<EffectButton*>(child(p, c.button));
        ASSERT_NE(b, nullptr);
        pressButton(b);
        frames(framesFor(0.4));
        // An exact match shows that the button ran its own action once and no other.
        EXPECT_EQ(log, std::vector<std::string>{c.action});
        EXPECT_TRUE(p->closed);
        frames(framesFor(1));
    }
}

TEST_F(ResultTest, AGateTakesTheActionsInstead)
{
    ResultPopup* p = make();
    std::vector<ResultPopup::Callback> held;
    // The gate receives the action instead of the popup running it. Until the held action is
    // called, nothing is logged and the popup stays open; calling it both runs the callback and
    // closes the popup.
    p->actionGate = [&](ResultPopup::Callback action) { held.push_back(std::move(action)); };
    show(p, true, 10, 1);
    pressButton(p->continueButton);
    frames(framesFor(0.4));
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(p->closed);
    held[0]();
    EXPECT_EQ(log, std::vector<std::string>{"continue"});
    EXPECT_TRUE(p->closed);
}

TEST_F(ResultTest, ReusedAcrossALossWithAVideoAndALaterWin)
{
    ResultPopup* p = make();
    setRewardedReady(true);
    show(p, false, 50, 0);
    ASSERT_TRUE(p->videoButton->isVisible());
    // Taken after the first loss with a video, as the count that a second such loss must not
    // raise.
    const size_t children = p->box->getChildrenCount();
    pressButton(p->restartButton);
    frames(framesFor(1));

    show(p, false, 60, 0);  // a second loss with a video: still one video button
    EXPECT_EQ(p->box->getChildrenCount(), children);
    p->close();
    frames(framesFor(1));

    show(p, true, 900, 3);
    // The restart pressed earlier is still in the log and would spoil the comparison below.
    log.clear();
    EXPECT_FALSE(p->videoButton->isVisible());
    tap(Vec2(950, 150));  // where both stand: the continue button takes it
    frames(framesFor(0.5));
    EXPECT_EQ(log, std::vector<std::string>{"continue"});
    // No request to the host shows that the video button left from the losses did not take the
    // tap.
    EXPECT_EQ(hostCalls("hostShowRewarded"), 0);
    frames(framesFor(1));

    setRewardedReady(false);
    show(p, false, 70, 0);
    EXPECT_FALSE(p->videoButton->isVisible());
    EXPECT_FALSE(p->pointer->isVisible()) << "the win's pointer is gone";
    // Hiding the pointer is not enough; its animation must have stopped too.
    EXPECT_EQ(p->pointer->getNumberOfRunningActions(), 0u);
}

TEST_F(ResultTest, AWatchedVideoContinuesOnceAFailedOneSaysSo)
{
    // This installs a new host, so hostCalls counts from zero. It is done before the popup opens,
    // as the video button depends on it.
    setRewardedReady(true);
    ResultPopup* p = make();
    show(p, false, 50, 0);
    tapVideo(p);
    tapVideo(p);  // the button stays enabled: asked twice
    EXPECT_EQ(hostCalls("hostShowRewarded"), 2);
    hostReports(1);
    frames(2);  // the result's work, then the message's
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(p->closed);
    EXPECT_EQ(HostBridge::g_centreToastSlots.size(), 1u) << "the failure is shown";
    // Two results answer the two requests, but only the first may continue.
    hostReports(0);
    hostReports(0);
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"continue"}) << "at most once";
}

TEST_F(ResultTest, AVideoResultForAnEarlierOpeningIsDropped)
{
    setRewardedReady(true);
    ResultPopup* p = make();
    show(p, false, 50, 0);
    // The video is asked for in this opening, yet its result comes only after the popup was closed
    // by restart and opened again. The log must then hold the restart and no continue.
    tapVideo(p);
    pressButton(p->restartButton);
    frames(framesFor(1));
    show(p, false, 40, 0);  // the next attempt lost too
    hostReports(0);
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"restart"});
}

TEST_F(ResultTest, AVideoResultAfterThePopupIsGoneReachesNothing)
{
    setRewardedReady(true);
    struct Case {
        bool reportBeforeRemoval;  // already on its way to the engine thread
    } cases[] = {{true}, {false}};
    // In the first case the report is made but no frame has run when the popup is removed, so it
    // is still waiting. In the second the popup is gone before any report. Neither may reach the
    // callbacks.
    for (const Case& c : cases) {
        log.clear();
        // A new popup is made for each case because the last one was removed from the screen.
        ResultPopup* p = make();
        show(p, false, 50, 0);
        tapVideo(p);
        if (c.reportBeforeRemoval) hostReports(0);
        screen->removePopup(p);  // the game screen went, and its popup with it
        frames(1);
        EXPECT_FALSE(HostBridge::hasRewardedReceiver());
        hostReports(0);
        frames(2);
        EXPECT_TRUE(log.empty()) << "reported before removal: " << c.reportBeforeRemoval;
    }
}

}  // namespace
