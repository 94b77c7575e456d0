// A small scene drawn offscreen with the GL backend and compared with a
// reference image (ReferenceImage.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>

#include "Offscreen.h"
#include "ReferenceImage.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

// Test files are named relative to this folder. It is registered as a search path, and the
// reference image path is built from it directly.
const std::string kData = BILLIARDS_TEST_DATA;

// Gives each test a fresh engine and its own 160 x 120 offscreen renderer. The fixture owns the
// renderer and the director gets only the raw pointer, so the renderer has to outlive the scenes
// drawn through it.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->addSearchPath(kData, true);
        renderer = offscreenRenderer(160, 120);
        ASSERT_NE(renderer, nullptr);
        renderer->setClearColor(Color4F(0, 0, 0, 1));
        Engine::reset();
        Director::getInstance()->setRenderer(renderer.get());
    }
    void TearDown() override
    {
        // Reset while the renderer still exists: the director holds a raw pointer to it, which
        // would dangle if these two lines were swapped.
        Engine::reset();
        renderer.reset();
        FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES});
    }

    // Coordinates have their origin at the lower left with y upwards, as the spot checks in the
    // test assume. Moving a node here means redoing those checks and the reference image.
    static Scene* buildScene()
    {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(20, 60, 30, 255), 160, 120));

        Sprite* ball = Sprite::create("ball.png");
        ball->setPosition(30, 90);
        scene->addChild(ball);

        // Global z: drawn over the square added after it.
        Sprite* front = Sprite::create("ball.png");
        front->setPosition(70, 90);
        front->setColor(Color3B(255, 80, 80));
        front->setGlobalZOrder(1);
        scene->addChild(front);
        Sprite* square = Sprite::create();
        // Centred at (82, 90), the 24 x 24 square spans x 70 to 94 and would cover the front
        // ball's centre at x 70 in tree order. The ball's global z of 1 keeps it on top there.
        square->setTextureRect(Rect(0, 0, 24, 24));
        square->setColor(Color3B(90, 90, 255));
        square->setPosition(82, 90);
        scene->addChild(square);

        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("arrow_sheet.json");
        Sprite* arrow = Sprite::createWithSpriteFrameName("arrow.png");
        arrow->setPosition(125, 95);
        arrow->setScale(1.5f);
        scene->addChild(arrow);

        Label* label = Label::createWithSystemFont("Ball 8", "", 16);
        label->setTextColor(Color4B(255, 255, 255, 255));
        label->enableOutline(Color4B(0, 0, 0, 255), 1);
        label->setPosition(40, 55);
        scene->addChild(label);

        DrawNode* dn = DrawNode::create(2);
        dn->drawRect(Vec2(90, 40), Vec2(150, 70), Color4F(1, 1, 0, 1));
        dn->drawSolidCircle(Vec2(120, 55), 8, 0, 24, Color4F(1, 0, 1, 0.8f));
        dn->drawLine(Vec2(5, 5), Vec2(155, 30), Color4F(1, 1, 1, 1));
        scene->addChild(dn);

        // A big ball clipped to a circle.
        DrawNode* stencil = DrawNode::create();
        // Drawn around the stencil's own origin; the clipping node's position moves it, so on
        // screen the circle covers x 16 to 44 and y 8 to 36.
        stencil->drawSolidCircle(Vec2(0, 0), 14, 0, 32, Color4F(1, 1, 1, 1));
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setPosition(30, 22);
        Sprite* big = Sprite::create("ball.png");
        big->setScale(1.6f);
        big->setPosition(8, 0);
        clip->addChild(big);
        scene->addChild(clip);
        return scene;
    }

    std::unique_ptr<GLRenderer> renderer;
};

TEST_F(ScreenshotTest, SceneMatchesTheReference)
{
    Director::getInstance()->runWithScene(buildScene());
    Director::getInstance()->stepFrames(1);
    Image* shot = renderer->newImageFromFrame();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), 160);
    ASSERT_EQ(shot->getHeight(), 120);

    EXPECT_TRUE(matchesReference(*shot, kData + "/scene_reference.png"));

    // Spot checks that say what the scene is.
    auto at = [&](int x, int yUp) { return shot->getPixel(x, 119 - yUp); };
    // Pixels are packed as RGBA from the high byte down and image rows run from the top, hence 119
    // - yUp above: (2, 118) reads row 1. 0x14, 0x3C, 0x1E are the layer's 20, 60, 30.
    EXPECT_EQ(at(2, 118), 0x143C1EFFu);             // the layer colour
    // The shift drops alpha. The tint multiplies the texel: 250 * 80 / 255 is 78, or 0x4E, while
    // red times 255 / 255 stays 250, or 0xFA.
    EXPECT_EQ(at(70, 90) >> 8, 0xFA4E4Eu);           // front ball (tinted) over the square
    EXPECT_EQ(at(90, 90) >> 8, 0x5A5AFFu);           // the square beside it
    EXPECT_EQ(at(30, 40) >> 8, 0x143C1Eu);           // outside the clip circle: background
    shot->release();
}

TEST_F(ScreenshotTest, RenderTextureCapturesANode)
{
    RenderTexture* rt = RenderTexture::create(40, 20);
    ASSERT_NE(rt, nullptr);
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, 10, 20));
    // With the anchor at the lower left, this sprite fills x 0 to 10 and the other x 20 to 30,
    // both over the full height of 20. Column 35 stays empty.
    s->setAnchorPoint(Vec2::ZERO);
    s->setColor(Color3B(0, 255, 0));
    Sprite* half = Sprite::create();
    half->setTextureRect(Rect(0, 0, 10, 20));
    half->setAnchorPoint(Vec2::ZERO);
    half->setPosition(20, 0);
    half->setColor(Color3B(200, 100, 50));
    half->setOpacity(128);
    // The clear is white with zero alpha, so any white mixed into the half-transparent sprite
    // would show up as a wrong colour below.
    rt->beginWithClear(1, 1, 1, 0);
    rt->renderNode(s);
    rt->renderNode(half);
    rt->end();
    Image* img = rt->newImage();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getWidth(), 40);
    EXPECT_EQ(img->getPixel(5, 10), 0x00FF00FFu);
    EXPECT_EQ(img->getPixel(35, 10) & 0xFF, 0u);
    // Half-transparent over a transparent target: alpha 128, colour as drawn.
    uint32_t h = img->getPixel(25, 10);
    EXPECT_NEAR(int(h & 0xFF), 128, 1);
    EXPECT_NEAR(int(h >> 24), 200, 3);
    EXPECT_NEAR(int((h >> 16) & 0xFF), 100, 3);
    EXPECT_NEAR(int((h >> 8) & 0xFF), 50, 3);
    img->release();
    EXPECT_TRUE(rt->saveToFile("capture.png"));
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(FileUtils::getInstance()->getWritablePath() + "capture.png"));

    // Its sprite shows the content upright in a frame.
    Scene* scene = Scene::create();
    rt->setPosition(10, 10);
    rt->getSprite()->getTexture()->setAntiAliasTexParameters();
    scene->addChild(rt);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrames(1);
    Image* shot = renderer->newImageFromFrame();
    // The render texture's lower left corner sits at (10, 10), so frame x 15 is its column 5,
    // inside the green, and x 40 is its column 30, just past the second sprite.
    EXPECT_EQ(shot->getPixel(15, 119 - 20) >> 8, 0x00FF00u);
    EXPECT_EQ(shot->getPixel(40, 119 - 20) >> 8, 0u);  // transparent over the black clear colour
    shot->release();
}

}  // namespace

#include "engine/View.h"

namespace {

TEST(ViewMapping, DesignAreaFollowsTheResolutionPolicy)
{
    auto renderer = GLRenderer::createOffscreen(200, 100);
    ASSERT_NE(renderer, nullptr);
    Engine::reset();
    auto* director = Director::getInstance();
    director->setRenderer(renderer.get());
    struct Case { ResolutionPolicy policy; uint32_t left, middle; };
    // SHOW_ALL fits the 100 x 100 design into 200 x 100 at scale 1, centred over x 50 to 150, so x
    // 10 is border. FIXED_WIDTH scales the width by 2 and leaves no border.
    const Case cases[] = {
        {ResolutionPolicy::SHOW_ALL, 0x000000FFu, 0xFF0000FFu},     // borders left and right
        {ResolutionPolicy::FIXED_WIDTH, 0xFF0000FFu, 0xFF0000FFu},  // the design fills the frame
    };
    for (const auto& c : cases) {
        View* view = View::create("test", Rect(0, 0, 200, 100), 1);
        view->setDesignResolutionSize(100, 100, c.policy);
        director->setView(view);
        Scene* scene = Scene::create();
        // Read back after the policy is applied, since a policy may change the design size and the
        // layer has to cover the area actually in use.
        Size design = view->getDesignResolutionSize();
        scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), design.width, design.height));
        director->replaceScene(scene);
        // On the first round no scene may be running yet for replaceScene to replace, so the scene
        // is started directly; later rounds take the replacement.
        if (!director->getRunningScene()) director->runWithScene(scene);
        director->stepFrames(2);
        Image* img = renderer->newImageFromFrame();
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->getPixel(10, 50), c.left);
        EXPECT_EQ(img->getPixel(100, 50), c.middle);
        img->release();
    }
    Engine::reset();
}

}  // namespace

namespace {

// A w x h grey picture with `changed` pixels (from the first) moved by `by` in every colour channel.
Image* greyPicture(int w, int h, int changed, int by)
{
    // Alpha is 100 too and is left alone below. The caller keeps changed within w * h and 100 + by
    // within 0 to 255, and releases the image.
    std::vector<uint8_t> px(size_t(w) * h * 4, 100);
    for (int i = 0; i < changed; ++i)
        for (int c = 0; c < 3; ++c) px[size_t(i) * 4 + c] = uint8_t(100 + by);
    auto* image = new Image();
    EXPECT_TRUE(image->initWithRawData(px.data(), px.size(), w, h));
    return image;
}

TEST(ReferenceComparison, CountsFarPixelsAndTheMeanChannelDifference)
{
    struct Case {
        int w, h, changed, by;
        double farShare, mean;
    };
    // The mean is taken over the three colour channels: one pixel off by 49 among 100 gives 49 * 3
    // / 300 = 0.49, and fifty pixels off by 10 give 1500 / 300 = 5.
    const Case cases[] = {
        {10, 10, 0, 0, 0, 0},
        {10, 10, 1, 49, 0.01, 0.49},  // one pixel of a hundred, just past the limit
        {10, 10, 1, 48, 0, 0.48},     // at the limit: near
        {10, 10, 50, 10, 0, 5},       // half the picture a little off: near, but the mean is high
    };
    Image* reference = greyPicture(10, 10, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed * 1000 + c.by);
        Image* shot = greyPicture(c.w, c.h, c.changed, c.by);
        const ReferenceDifference d = differenceBetween(*shot, *reference);
        EXPECT_DOUBLE_EQ(d.farShare, c.farShare);
        EXPECT_NEAR(d.meanChannel, c.mean, 1e-9);
        shot->release();
    }
    Image* other = greyPicture(10, 9, 0, 0);
    EXPECT_EQ(differenceBetween(*other, *reference).farShare, 1) << "another size is as far as it gets";
    EXPECT_FALSE(matchesReference(*other, FileUtils::getInstance()->getWritablePath() + "no/such.png"));
    other->release();
    reference->release();
}

}  // namespace
