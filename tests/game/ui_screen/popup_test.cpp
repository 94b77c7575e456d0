/*
 * Follows PopupLayer from open() to its removal by the screen, and checks its callbacks, events,
 * stacking, queueing, touches and layout. A popup is made, registered with addPopup() and opened;
 * from then on its animations run as frames are stepped, so the tests count frames to meet the end
 * of each stage. Two globals are shared between popups: g_topPopupZ, which orders them, and
 * g_popupQueue, which holds those waiting for a free screen. The fixture resets both before each
 * test and expects the queue to be empty afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "screen_fixture.h"

using namespace engine;

namespace {

// Records the four stage callbacks of a popup.
struct Stages {
    // The callbacks keep a reference to the log, so it must live as long as the popup can still
    // call them. The Stages object itself holds nothing and may go earlier.
    explicit Stages(PopupLayer* popup, std::vector<std::string>& log)
    {
        popup->onOpen = [&log] { log.push_back("open"); };
        popup->onOpened = [&log] { log.push_back("opened"); };
        popup->onClose = [&log] { log.push_back("close"); };
        popup->onClosed = [&log] { log.push_back("closed"); };
    }
};

using PopupTest = ScreenTest;

TEST_F(PopupTest, OpenAndCloseRunTheirStagesOnTime)
{
    PopupLayer* popup = makePopup();
    std::vector<std::string> log;
    Stages stages(popup, log);
    const size_t childrenBefore = screen->getChildrenCount();
    screen->addPopup(popup);
    // The counter belongs to the fixture, which keeps it for the listener, so the returned pointer
    // is not to be freed.
    int* closedEvents = countEvents(text_event_popup_closed);
    int* removedEvents = countEvents(text_event_popup_removed);

    popup->open();
    EXPECT_EQ(log, std::vector<std::string>{"open"});
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->box->isVisible());
    // Twelve frames, one short of the thirteen that complete the fade. The next one reaches 191,
    // which is 0.75 x 255 cut to a whole number.
    frames(framesFor(0.2) - 1);
    EXPECT_LT(popup->dimLayer->getOpacity(), 191);
    frames(1);
    EXPECT_EQ(popup->dimLayer->getOpacity(), 191) << "0.75 of full black";
    // Brings the total to 29 of the 30 frames of the 0.48 s opening, so onOpened must come in
    // exactly the next one.
    frames(framesFor(0.48) - framesFor(0.2) - 1);
    EXPECT_EQ(log.size(), 1u) << "opened only when the pop has settled";
    frames(1);
    EXPECT_EQ(log.back(), "opened");
    EXPECT_FLOAT_EQ(popup->box->getScale(), 1.0f);

    popup->close();
    EXPECT_EQ(log.back(), "close");
    // The closed event goes out during close() itself, before the box has begun to shrink away;
    // onClosed waits for the end of the animation.
    EXPECT_EQ(*closedEvents, 1);
    frames(framesFor(0.15));
    EXPECT_EQ(log.back(), "closed");
    EXPECT_FALSE(popup->box->isVisible());
    EXPECT_TRUE(popup->isVisible()) << "the layer hides 0.3 s after the close";
    frames(framesFor(0.3) - framesFor(0.15));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->dimLayer->isVisible());

    // Times are measured from close(): 0.15 s of animation and 2.0 s of waiting. This stops at
    // frame 129 of 130, and the two frames after it step over the removal.
    frames(framesFor(2.15) - framesFor(0.3) - 1);
    EXPECT_EQ(screen->popups.size(), 1u);
    frames(2);
    EXPECT_TRUE(screen->popups.empty()) << "removed 2.0 s after the close animation";
    EXPECT_EQ(screen->getChildrenCount(), childrenBefore);
    EXPECT_EQ(*removedEvents, 1);
}

TEST_F(PopupTest, EachOpeningRaisesAboveTheOnesBefore)
{
    PopupLayer* first = openPopup();
    EXPECT_EQ(first->getLocalZOrder(), 8889) << "a registered popup counts itself";
    PopupLayer* second = openPopup();
    EXPECT_EQ(second->getLocalZOrder(), 8890);
    // The second popup is still open here, so the count carries on from 8890 instead of starting
    // over.
    first->close();
    first->open();
    EXPECT_EQ(first->getLocalZOrder(), 8891) << "re-opened on top";
    EXPECT_EQ(g_topPopupZ, 8891);

    first->close();
    second->close();
    // With both others closed the count falls back to its base. This popup is a plain child that
    // the screen does not count, so it gets the base value and not one more.
    PopupLayer* loose = makePopup();
    screen->addChild(loose);  // a child, not registered
    loose->open();
    EXPECT_EQ(loose->getLocalZOrder(), PopupLayer::kPopupBaseZ);
    EXPECT_EQ(g_topPopupZ, PopupLayer::kPopupBaseZ);
}

TEST_F(PopupTest, QueuedPopupsWaitForTheScreenToBeFreeOneAtATime)
{
    PopupLayer* shown = openPopup();
    std::vector<std::string> log;
    PopupLayer* a = makePopup();
    PopupLayer* b = makePopup();
    for (PopupLayer* p : {a, b}) {
        p->queueWhenBusy = true;
        screen->addPopup(p);
    }
    a->onOpen = [&log] { log.push_back("a"); };
    b->onOpen = [&log] { log.push_back("b"); };
    // The screen is busy with the shown popup, so open() leaves only a queue entry: the popup
    // still counts as closed and onOpen has not run.
    a->open();
    b->open();
    EXPECT_TRUE(log.empty()) << "queued, no callback";
    EXPECT_TRUE(a->closed);
    EXPECT_EQ(g_popupQueue.size(), 2u);

    shown->close();
    EXPECT_TRUE(log.empty()) << "released when the close animation ends";
    frames(framesFor(0.15));
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_FALSE(a->closed);
    EXPECT_TRUE(b->closed) << "only one popup released per close";

    // Lets the first popup settle before it is closed. Its close then releases the second in the
    // same way.
    frames(framesFor(0.48));
    a->close();
    frames(framesFor(0.15));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(g_popupQueue.empty());
}

TEST_F(PopupTest, APopupQueuedTwiceAndDestroyedNeverOpens)
{
    PopupLayer* shown = openPopup();
    PopupLayer* twice = makePopup();
    twice->queueWhenBusy = true;
    screen->addPopup(twice);
    twice->open();
    // A queued popup is still closed, so a second open() is not ignored and adds another entry.
    twice->open();
    ASSERT_EQ(g_popupQueue.size(), 2u);

    // Takes the popup off the screen, after which the pointer must not be used past the next
    // frame. Entries left in the queue would point at a destroyed object when the shown popup
    // closes.
    screen->removePopup(twice);
    frames(1);  // the autorelease pool lets it go: destroyed
    EXPECT_TRUE(g_popupQueue.empty()) << "every entry of a destroyed popup goes";
    shown->close();
    frames(framesFor(0.15));  // the release finds nothing to open
    EXPECT_EQ(screen->getOpenPopupCount(), 0);
}

TEST_F(PopupTest, OpeningAnOpenPopupAndClosingAClosedOneDoNothing)
{
    PopupLayer* popup = makePopup();
    std::vector<std::string> log;
    Stages stages(popup, log);
    screen->addPopup(popup);
    int* closedEvents = countEvents(text_event_popup_closed);
    popup->open();
    popup->open();
    EXPECT_EQ(log, std::vector<std::string>{"open"});
    popup->close();
    popup->close();
    EXPECT_EQ(*closedEvents, 1);
    EXPECT_EQ(log.back(), "close");
    // A repeated close() must add neither an event nor a callback, or owners would handle one
    // closing twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 1);
}

TEST_F(PopupTest, ATouchEndingOutsideTheBoxCloses)
{
    struct Case {
        Vec2 from, to;
        bool tapOutsideCloses;
        bool closes;
    };
    // The default box of 400 x 300 is centred on (640, 360) and so spans 440 to 840 across and 210
    // to 510 up.
    const Vec2 inside(640, 360), outside(50, 50);
    // The end of the touch decides: a drag from inside to outside closes, one from outside to
    // inside does not. With tapOutsideCloses off, even a tap wholly outside is ignored.
    const Case cases[] = {
        {inside, outside, true, true}, {outside, outside, true, true},   {outside, inside, true, false},
        {inside, inside, true, false}, {outside, outside, false, false},
    };
    for (const Case& c : cases) {
        PopupLayer* popup = makePopup();
        popup->tapOutsideCloses = c.tapOutsideCloses;
        screen->addPopup(popup);
        popup->open();
        frames(1);
        down(c.from);
        up(c.to);
        EXPECT_EQ(popup->closed, c.closes) << c.from.x << " -> " << c.to.x;
        // Clears the screen for the next case, whose popup must not share its touches with this
        // one.
        screen->removePopup(popup);
    }
}

TEST_F(PopupTest, AnOpenPopupTakesEveryTouchFromTheScreenBeneath)
{
    int beneath = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&beneath](Touch*, Event*) {
        ++beneath;
        return true;
    };
    // The listener takes its priority from the screen's place in the scene graph, so a popup drawn
    // above is offered the touch first and can swallow it.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    tap(Vec2(640, 360));
    EXPECT_EQ(beneath, 1);
    PopupLayer* popup = openPopup();
    // Without this the tap at (10, 10) would close the popup, and the test would no longer be
    // about an open one.
    popup->tapOutsideCloses = false;
    tap(Vec2(640, 360));
    tap(Vec2(10, 10));
    EXPECT_EQ(beneath, 1) << "swallowed by the dim layer";
    popup->close();
    tap(Vec2(640, 360));
    EXPECT_EQ(beneath, 2) << "the blocker is off once closed";
}

TEST_F(PopupTest, TheBoxFitsTheLayersHeightAndIsNeverEnlarged)
{
    struct Case {
        float boxHeight;
        float scale;
    };
    // The scale is the layer height over the box height plus 20, with 1 as its ceiling. 700 gives
    // 720 / 720 = 1, 900 gives 720 / 920, and 100 would give 6 but is held at 1. A height of -20
    // makes the divisor zero and must also end at 1.
    const Case cases[] = {{700, 1.0f}, {900, 720.0f / 920.0f}, {100, 1.0f}, {-20, 1.0f}};
    for (const Case& c : cases) {
        PopupLayer* popup = makePopup(Size(300, c.boxHeight));
        ASSERT_FLOAT_EQ(popup->getContentSize().height, 720.0f);
        EXPECT_FLOAT_EQ(popup->baseScale, c.scale) << c.boxHeight;
        EXPECT_FLOAT_EQ(popup->box->getScale(), c.scale) << c.boxHeight;
    }
}

TEST_F(PopupTest, ReopeningSoonAfterACloseCancelsTheRestOfTheClose)
{
    PopupLayer* popup = makePopup();
    std::vector<std::string> log;
    Stages stages(popup, log);
    screen->addPopup(popup);
    popup->open();
    frames(framesFor(0.48));
    popup->close();
    // Seven frames, fewer than the ten after which the close animation would end and call
    // onClosed.
    frames(framesFor(0.1));
    popup->open();
    // Runs past 2.15 s, when the first close would have removed the popup had its sequence
    // survived.
    frames(framesFor(3.0));
    EXPECT_TRUE(popup->isVisible()) << "the pending hide was cancelled";
    EXPECT_EQ(std::count(log.begin(), log.end(), "closed"), 0) << "the cut close never reached onClosed";
    EXPECT_EQ(screen->popups.size(), 1u) << "nor the removal";
}

TEST_F(PopupTest, OnClosedMayTakeThePopupOffItsScreen)
{
    // As the concrete dialogs do: their on-closed callback removes them.
    int* removedEvents = countEvents(text_event_popup_removed);
    PopupLayer* popup = makePopup();
    screen->addPopup(popup);
    RecordingScreen* owner = screen;
    // Runs from inside the popup's own closing sequence, so the removal must not destroy the popup
    // before the callback returns. The base's removal two seconds later must then not happen a
    // second time.
    popup->onClosed = [owner, popup] { owner->removePopup(popup); };
    popup->open();
    frames(framesFor(0.48));
    popup->close();
    frames(framesFor(0.15));
    EXPECT_TRUE(screen->popups.empty());
    EXPECT_EQ(*removedEvents, 1);
    frames(framesFor(2.5));  // nothing of the old sequence runs on
    EXPECT_EQ(*removedEvents, 1);
}

TEST_F(PopupTest, APopupWithoutABoxOrParentOnlyMarksItsState)
{
    // A zero size makes makePopup() leave the box out. Without a box there is no animation to end,
    // so the stages that follow one do not run, and neither does the removal.
    PopupLayer* bare = makePopup(Size::ZERO);
    std::vector<std::string> log;
    Stages stages(bare, log);
    screen->addPopup(bare);
    bare->open();
    frames(framesFor(1.0));
    bare->close();
    frames(framesFor(3.0));
    EXPECT_EQ(log, (std::vector<std::string>{"open", "close"})) << "no opened or closed without a box";
    EXPECT_EQ(screen->popups.size(), 1u) << "never removed by the base";

    PopupLayer* orphan = makePopup();
    // No parent holds this popup, so the test keeps its own reference until the release() below.
    orphan->retain();
    orphan->open();
    EXPECT_FALSE(orphan->closed);
    // Opening without a parent changes the state flag but shows nothing.
    EXPECT_FALSE(orphan->isVisible());
    orphan->release();
}

TEST_F(PopupTest, SetBoxReplacesTheOldBoxOrLeavesNone)
{
    PopupLayer* popup = makePopup();
    // No frame is run in this test, so a detached box is still held by the autorelease pool and
    // its parent can be read.
    Node* old = popup->box;
    auto* next = Node::create();
    next->setContentSize(Size(200, 100));
    popup->setBox(next);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(next->getParent(), popup);
    EXPECT_EQ(next->getLocalZOrder(), 100);
    EXPECT_EQ(popup->boxSize.width, 200);
    EXPECT_EQ(popup->boxRestPosition, Vec2(640, 360));
    // Taking the old box off must not detach the node when old and new are the same.
    popup->setBox(next);  // the same node again stays
    EXPECT_EQ(next->getParent(), popup);
    popup->setBox(nullptr);
    EXPECT_EQ(popup->box, nullptr);
    EXPECT_EQ(next->getParent(), nullptr);
    EXPECT_EQ(popup->getLoading(), nullptr) << "no spinner without a box";
}

TEST_F(PopupTest, TheSlideStyleComesUpFromBelowTheScreen)
{
    PopupLayer* popup = makePopup(Size(400, 300));
    popup->animStyle = PopupAnimStyle::Slide;
    screen->addPopup(popup);
    popup->open();
    // Minus half the box height, which puts the top edge of the box on the bottom edge of the
    // screen.
    EXPECT_FLOAT_EQ(popup->box->getPositionY(), -150.0f);
    frames(framesFor(0.2));
    // The centre first rises to 360 + 40 and then drops back to rest in the 0.05 s that follow.
    EXPECT_NEAR(popup->box->getPositionY(), 400.0f, 0.5f) << "overshoots by 40";
    frames(framesFor(0.05));
    EXPECT_EQ(popup->box->getPosition(), Vec2(640, 360));
    popup->close();
    frames(framesFor(0.2));
    EXPECT_FLOAT_EQ(popup->box->getPositionY(), -150.0f);
    EXPECT_FALSE(popup->box->isVisible());
}

TEST_F(PopupTest, TheSpinnerIsMadeOnceInTheBox)
{
    PopupLayer* popup = makePopup(Size(400, 300));
    Node* spinner = popup->getLoading();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getParent(), popup->box);
    EXPECT_EQ(spinner->getName(), TextTable::getText(text_spinner_name));
    EXPECT_EQ(spinner->getLocalZOrder(), 100);
    // The position is in the box's own coordinates, half of 400 x 300.
    EXPECT_EQ(spinner->getPosition(), Vec2(200, 150));
    EXPECT_EQ(spinner->getColor(), Color3B::BLACK);
    EXPECT_EQ(popup->getLoading(), spinner);
    screen->addPopup(popup);
    frames(framesFor(0.5));
    // Half a second at 360 degrees a second. The tolerance of 6 degrees is what one frame turns.
    EXPECT_NEAR(spinner->getRotation(), 180.0f, 6.0f) << "a turn a second";
}

}  // namespace
