/*
 * Checks how a badge turns its number into text, visibility and size. Number, maximum and the
 * hide-at-zero switch together decide the text and whether label and image show; the label's width
 * then sets the width of the badge, with the image's own size as the lower limit. The tests read
 * label and image directly after each setter, without running frames, so the layout has to be up
 * to date when the setter returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "engine/ui/ImageView.h"
#include "ui/BadgeNode.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class BadgeTest : public UiTest {
protected:
    BadgeNode* makeBadge(int number, int maxShown = 99)
    {
        BadgeNode* badge = BadgeNode::create("ui/badge.png", number, maxShown);
        EXPECT_NE(badge, nullptr);
        scene->addChild(badge);
        return badge;
    }
    // True only when both parts are visible, so a false result alone does not prove that both are
    // hidden.
    static bool shown(BadgeNode* b) { return b->label->isVisible() && b->image->isVisible(); }
};

TEST_F(BadgeTest, ImageIsNineSlicedFromItsCentreAndTheLabelSizedFromItsHeight)
{
    BadgeNode* badge = makeBadge(5);
    EXPECT_EQ(badge->baseSize, Size(40, 40));
    EXPECT_TRUE(badge->image->isScale9Enabled());
    // A 2 x 2 centre of the 40 x 40 image is stretched: 40 / 2 - 1 = 19 on both axes.
    EXPECT_EQ(badge->image->getCapInsets(), Rect(19, 19, 2, 2));
    EXPECT_FLOAT_EQ(badge->label->getFontSize(), 40 * 0.77f);
    EXPECT_EQ(badge->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The label draws above the image.
    EXPECT_EQ(badge->getChildren().at(0), badge->image);
    EXPECT_EQ(badge->getChildren().at(1), badge->label);
}

TEST_F(BadgeTest, WhatTheBadgeShows)
{
    struct Case {
        int number;
        bool hideAtZero;
        bool visible;
        std::string text;
    };
    // Hiding at zero covers negative numbers too. The maximum itself is still written out, so 99
    // stays "99" and 100 becomes "99+".
    const Case cases[] = {
        {0, true, false, ""},    {0, false, true, "0"},      {-3, true, false, ""}, {-3, false, true, "-3"},
        {7, true, true, "7"},    {99, true, true, "99"},     {100, true, true, "99+"},
    };
    for (const Case& c : cases) {
        BadgeNode* badge = makeBadge(1);
        badge->setHideAtZero(c.hideAtZero);
        badge->setNum(c.number);
        EXPECT_EQ(shown(badge), c.visible) << c.number;
        // Catches a badge that hides one part and leaves the other on screen.
        EXPECT_EQ(badge->label->isVisible(), badge->image->isVisible()) << c.number;
        if (c.visible) {
            EXPECT_EQ(badge->label->getString(), c.text) << c.number;
        }
    }
    EXPECT_FALSE(shown(makeBadge(0)));  // a fresh badge at zero is hidden
}

TEST_F(BadgeTest, MaximumCanChange)
{
    BadgeNode* badge = makeBadge(150, 200);
    EXPECT_EQ(badge->label->getString(), "150");
    // The stored number is kept and written anew: 150 fits below 200 but is above 9.
    badge->setMax(9);
    EXPECT_EQ(badge->label->getString(), "9+");
}

TEST_F(BadgeTest, WidthGrowsWithTheNumberButNeverBelowTheImage)
{
    // The high maximum keeps the long numbers from being cut to a short text with a plus.
    BadgeNode* badge = makeBadge(1, 1000000);
    float previous = 0;
    for (int n : {1, 22, 333, 4444, 55555}) {
        badge->setNum(n);
        const float labelWidth = badge->label->getContentSize().width;
        const float width = badge->getContentSize().width;
        // The padding is half the image width: a label of 15 leaves the badge at 40, one of 50
        // widens it to 70.
        EXPECT_FLOAT_EQ(width, std::max(40.0f, labelWidth + 20)) << n;
        EXPECT_GE(width, 40) << n;  // never narrower than the image
        EXPECT_GE(width, previous) << n;
        previous = width;
        EXPECT_EQ(badge->getContentSize().height, 40);
        EXPECT_EQ(badge->image->getContentSize(), badge->getContentSize()) << n;
        EXPECT_EQ(badge->image->getPosition(), Vec2(width / 2, 20)) << n;
        // The label sits 1.6 left of the middle, so at 33.4 in a badge 70 wide.
        EXPECT_EQ(badge->label->getPosition(), Vec2(width * 0.5f - 40 * 0.04f, 20)) << n;
    }
    EXPECT_GT(previous, 40 + 20);  // the long number widened it by its extra width
}

TEST_F(BadgeTest, ShortLabelKeepsAWideImagesWidth)
{
    // A wide image (120 x 52): one digit plus half the image is less than the image.
    BadgeNode* badge = BadgeNode::create("ui/switch_on.png", 7, 99);
    ASSERT_NE(badge, nullptr);
    // Confirms the precondition: half the image is 60, and the digit adds less than another 60.
    EXPECT_LT(badge->label->getContentSize().width + 60, 120);
    EXPECT_EQ(badge->getContentSize(), Size(120, 52));
}

TEST_F(BadgeTest, MissingImageStillMakesABadge)
{
    BadgeNode* badge = BadgeNode::create("ui/no_such_badge.png", 3, 99);
    ASSERT_NE(badge, nullptr);
}

}  // namespace
