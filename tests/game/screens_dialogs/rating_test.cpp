// The rating dialog: its star count, captions and submit, picking stars by
// touch and drag, and the dialog that showDialog registers and removes.
#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "screens/RatingPopup.h"
#include "screens/ScreenFactories.h"

using namespace engine;

namespace {

// The fixture opens a dialog through showDialog and reads the outcome from the nodes: lit star
// pictures, caption text and particle bursts. The star count is the shared state: setStars and
// touches on the row change it, and lighting, caption, submit button, sound and bursts follow from
// it. Submitting passes the count to one callback, and closing runs another before the dialog
// leaves the screen. Touch points are given as a share of the row's width, so the tests do not
// depend on the layout's coordinates.
class Rating : public DialogTest {
protected:
    // The callbacks hold the caller's pointers, so a vector or counter passed in must outlive the
    // dialog. Either may be null when a test does not care. The 37 frames let the opening
    // animation end before stars are touched.
    RatingPopup* show(bool modal, std::vector<int>* submitted = nullptr, int* closes = nullptr)
    {
        RatingPopup* popup = RatingPopup::showDialog(
            screen, "Title", "Send",
            [submitted](int n) {
                if (submitted) submitted->push_back(n);
            },
            [closes] {
                if (closes) ++*closes;
            },
            false, modal);
        EXPECT_NE(popup, nullptr);
        frames(framesFor(0.6));
        return popup;
    }
    static int litStars(const RatingPopup* popup)
    {
        SpriteFrame* on =
            SpriteFrameCache::getInstance()->getSpriteFrameByName(TextTable::getText(text_frame_rating_star_on));
        int n = 0;
        // Lit stars are recognised by comparing frame pointers, which works because the cache
        // hands out one shared frame for a name.
        for (Sprite* star : popup->starSprites) n += star->getSpriteFrame() == on;
        return n;
    }
    static std::string caption(const RatingPopup* popup)
    {
        // The text is read through the label interface, so the test does not depend on which kind
        // of label the layout uses.
        return dynamic_cast<LabelProtocol*>(popup->captionLabel)->getString();
    }
    // Every burst in the box, by particle count.
    static std::vector<int> bursts(const RatingPopup* popup)
    {
        std::vector<int> out;
        // Results come in child order, so bursts added one after another are listed in that order.
        for (Node* child : popup->box->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(child)) out.push_back(p->getTotalParticles());
        return out;
    }
    // A point on the star row, `share` of the way from its left edge.
    static Vec2 onRow(const RatingPopup* popup, float share)
    {
        const Rect first = popup->starSprites.front()->getBoundingBox();
        const Rect last = popup->starSprites.back()->getBoundingBox();
        // The row runs from the left edge of the first star to the right edge of the last, at mid
        // height. A share above 1 gives a point to the right of the row.
        const Vec2 local(first.getMinX() + share * (last.getMaxX() - first.getMinX()), first.getMidY());
        return popup->box->convertToWorldSpace(local);
    }
};

TEST_F(Rating, StarCountLightsStarsCaptionsAndSubmit)
{
    RatingPopup* popup = show(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->stars, 0);
    EXPECT_EQ(dynamic_cast<LabelProtocol*>(popup->titleLabel)->getString(), "Title");
    EXPECT_EQ(popup->submitButton->button->getTitleText(), "Send");
    struct Case {
        int asked, shown;
    };
    // Requests outside 0 to 5 are limited, so 7 shows five stars and -2 shows none. The order
    // rises and falls so that each step must also undo what the one before it lit.
    for (const Case& c : {Case{3, 3}, Case{0, 0}, Case{7, 5}, Case{-2, 0}, Case{1, 1}, Case{5, 5}}) {
        SCOPED_TRACE(c.asked);
        popup->setStars(c.asked);
        EXPECT_EQ(popup->stars, c.shown);
        EXPECT_EQ(litStars(popup), c.shown);
        EXPECT_EQ(popup->submitButton->button->isEnabled(), c.shown > 0);
        EXPECT_EQ(popup->submitButton->button->isBright(), c.shown > 0);
        EXPECT_EQ(popup->captionLabel->isVisible(), c.shown > 0);
        if (c.shown > 0) {
            // Captions have consecutive text ids starting at one star, so three stars use the
            // first id plus 2.
            EXPECT_EQ(caption(popup), TextTable::getText(text_rating_caption_first + (c.shown - 1)));
        }
    }
}

TEST_F(Rating, RaisingTheCountPopsAndBurstsTheNewStarsWithOneSound)
{
    RatingPopup* popup = show(false);
    ASSERT_NE(popup, nullptr);
    popup->setStars(2);
    // Finished bursts must be gone, or those of the first two stars would be counted with the new
    // ones below.
    frames(framesFor(3));  // the first bursts play out and leave
    ASSERT_TRUE(bursts(popup).empty());
    const int soundsBefore = effectsPlayed(sfx_star);
    popup->setStars(4);
    EXPECT_EQ(effectsPlayed(sfx_star), soundsBefore + 1);
    // Going from two to four stars gives one burst for each new star, 20 particles for the third
    // and 30 for the fourth.
    EXPECT_EQ(bursts(popup), (std::vector<int>{20, 30}));
    // Read before any frame has run, while the growing animation is still at its start.
    EXPECT_EQ(popup->starSprites[2]->getScale(), 0) << "the third star grows from nothing";
    EXPECT_EQ(popup->starSprites[1]->getScale(), RatingPopup::kStarScale) << "a star already lit stays";
    frames(framesFor(1.8));
    EXPECT_FLOAT_EQ(popup->starSprites[3]->getScale(), RatingPopup::kStarScale);

    // The count first drops from 4 to 1 and is then set to 1 again, covering both silent cases.
    popup->setStars(1);
    popup->setStars(1);
    EXPECT_EQ(effectsPlayed(sfx_star), soundsBefore + 1) << "lowering or keeping the count is silent";
    // The second star has been lit before, yet raising the count to it again still plays the
    // sound.
    popup->setStars(2);
    EXPECT_EQ(effectsPlayed(sfx_star), soundsBefore + 2);
}

TEST_F(Rating, TouchAndDragOnTheRowPickAtLeastOneStar)
{
    RatingPopup* popup = show(false);
    ASSERT_NE(popup, nullptr);
    // A touch at the very start of the row would round down to nothing; one star is the least a
    // touch can pick.
    down(onRow(popup, 0.01f));
    EXPECT_EQ(popup->stars, 1) << "left of the first star's middle";
    // The middle of the row is the middle of the third of five stars.
    move(onRow(popup, 0.5f));
    EXPECT_EQ(popup->stars, 3);
    move(onRow(popup, 0.99f));
    EXPECT_EQ(popup->stars, 5);
    // The touch is still down, so the count follows the finger in both directions; 0.3 lies in the
    // second fifth of the row.
    move(onRow(popup, 0.3f));
    EXPECT_EQ(popup->stars, 2) << "dragging back lowers it";
    up(onRow(popup, 0.3f));
    EXPECT_EQ(popup->stars, 2);
    // The point is beside the row but still on the box; a touch outside the box would close this
    // non-modal dialog.
    tap(onRow(popup, 1.2f));
    EXPECT_EQ(popup->stars, 2) << "a touch beside the row changes nothing";
    EXPECT_FALSE(popup->closed) << "a touch on the box does not close it";
    popup->close();
    // No frames are stepped explicitly after close, so the dialog is still leaving when this touch
    // arrives.
    tap(onRow(popup, 0.99f));
    EXPECT_EQ(popup->stars, 2) << "a closing dialog takes no touch";
}

TEST_F(Rating, SubmitHandsOverTheCountAndTheClosedDialogLeavesTheScreen)
{
    std::vector<int> submitted;
    int closes = 0;
    RatingPopup* popup = show(false, &submitted, &closes);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(listed(popup));
    // pressButton first waits 25 frames, so a refused press here comes from the disabled button
    // and not from the press guard.
    pressButton(popup->submitButton);
    EXPECT_TRUE(submitted.empty()) << "no stars: the button is disabled";
    popup->setStars(4);
    pressButton(popup->submitButton);
    EXPECT_EQ(submitted, std::vector<int>{4});
    EXPECT_TRUE(popup->closed);
    EXPECT_EQ(closes, 1);
    frames(framesFor(0.5));
    // The dialog may be destroyed by now; listed only compares the pointer and never reads through
    // it.
    EXPECT_FALSE(listed(popup));
}

TEST_F(Rating, ModalDialogIgnoresTheBackKeyAndTapsOutside)
{
    for (bool modal : {true, false}) {
        SCOPED_TRACE(modal);
        RatingPopup* popup = show(modal);
        ASSERT_NE(popup, nullptr);
        // The extra reference keeps the dialog readable after the screen lets it go, and the
        // release at the end of the pass balances it.
        popup->retain();
        // A point near the corner of the screen, outside the box.
        tap(Vec2(20, 20));
        EXPECT_EQ(popup->closed, !modal);
        if (modal) {
            screen->closePopups(false, false);  // what the back key closes
            EXPECT_FALSE(popup->closed);
            pressButton(popup->closeButton);
            EXPECT_TRUE(popup->closed) << "its close button still closes it";
        }
        frames(framesFor(0.5));
        EXPECT_FALSE(listed(popup));
        popup->release();
    }
}

TEST_F(Rating, ScreenBaseShowsItForTheRatingPrompt)
{
    // Installed before the prompt is requested, because the base screen is asked for a dialog here
    // without the test naming its class.
    ScreenFactories::install();
    // The prompt's title becomes the dialog's title, and its message becomes the caption of the
    // submit button. The null stands for no callback.
    screen->showRatingPrompt(R"({"enabled": true, "title": "Like it?", "message": "Rate now"})", nullptr);
    PopupLayer* found = screen->findPopup(TextTable::getText(text_rating_popup_name));
    auto* popup = dynamic_cast<RatingPopup*>(found);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(dynamic_cast<LabelProtocol*>(popup->titleLabel)->getString(), "Like it?");
    EXPECT_EQ(popup->submitButton->button->getTitleText(), "Rate now");
    EXPECT_FALSE(popup->backClosable) << "the prompt is modal";
}

}  // namespace
