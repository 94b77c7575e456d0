// The target-ball preview: which picture it shows, when it hides, and how
// large it draws it.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "foundation/TextTable.h"
#include "table/BallSprite.h"
#include "table/TargetBallNode.h"

using namespace engine;

namespace {

// Shows balls and named pictures in a TargetBallNode and checks its picture, visibility and drawn
// size. The node remembers the name of the picture it shows, and what a null ball does depends on
// that: before a ball is named nothing changes, afterwards the preview hides. Whatever the
// picture's own width, the node's scale brings it to twice the radius.
class TargetPreview : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        preview = TargetBallNode::create(36);
        ASSERT_NE(preview, nullptr);
        scene->addChild(preview);
        // The array is indexed by ball number, so only entries 3 and 9 are filled; the rest stay
        // null.
        for (int n : {3, 9}) {
            balls[n] = BallSprite::create(n, 20.076218f, Vec2(100, 100), nullptr);
            ASSERT_NE(balls[n], nullptr);
            scene->addChild(balls[n]);
        }
    }
    // Width the picture is drawn at in the preview's parent.
    float shownWidth() const { return preview->ballImage->getContentSize().width * preview->getScaleX(); }

    TargetBallNode* preview = nullptr;
    BallSprite* balls[16] = {};
};

}  // namespace

TEST_F(TargetPreview, StartsOnThePlaceholderWithNoBallNamed)
{
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->textureName, TextTable::getText(text_default_string));
    EXPECT_FLOAT_EQ(shownWidth(), 72);
    Texture2D* placeholder = preview->ballImage->getTexture();
    preview->showBall(nullptr);
    EXPECT_TRUE(preview->isVisible()) << "no ball named yet: nothing changes";
    EXPECT_EQ(preview->ballImage->getTexture(), placeholder);
}

TEST_F(TargetPreview, FollowsTheBallAimedAtAndHidesForACushion)
{
    preview->showBall(balls[3]);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->textureName, balls[3]->textureFile);
    EXPECT_EQ(preview->ballImage->getTexture(), balls[3]->getTexture());

    preview->showBall(balls[9]);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->ballImage->getTexture(), balls[9]->getTexture());

    preview->showBall(nullptr);
    EXPECT_FALSE(preview->isVisible());
    // Ball 9 was also the last one shown. Repeating a ball normally skips the work, so hiding must
    // not leave the preview thinking it is already on display.
    preview->showBall(balls[9]);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->ballImage->getTexture(), balls[9]->getTexture());
    EXPECT_FLOAT_EQ(shownWidth(), 72);

    // The default name hides the preview here, although the preview starts out visible under that
    // same name.
    preview->setTexture(TextTable::getText(text_default_string));
    EXPECT_FALSE(preview->isVisible()) << "the strike hides it";
}

TEST_F(TargetPreview, TheSameBallAgainLaysNothingOut)
{
    preview->showBall(balls[3]);
    preview->setScale(0.5f);  // as if laid out by someone else
    // A new layout would put the scale back to 72 / 64 = 1.125, so 0.5 surviving shows that the
    // call did nothing.
    preview->showBall(balls[3]);
    EXPECT_FLOAT_EQ(preview->getScaleX(), 0.5f);
}

TEST_F(TargetPreview, DrawsAnyPictureAtTwiceTheRadiusAndCentred)
{
    // The roller picture is 32 wide, the ball pictures 64.
    preview->setTexture("ui/wheel_roller.png");
    EXPECT_FLOAT_EQ(shownWidth(), 72);
    const Size s = preview->getContentSize();
    EXPECT_EQ(preview->ballImage->getPosition(), Vec2(s.width / 2, s.height / 2));
    EXPECT_EQ(preview->ring->getPosition(), Vec2(s.width / 2, s.height / 2));
    // A new radius must resize the picture already shown, without another setTexture.
    preview->setRadius(50);
    EXPECT_FLOAT_EQ(shownWidth(), 100);
}
