// TTF labels drawn on the GL backend: outline, shadow (sharp and blurred),
// colours, alignment in a box, cut text and a fractional position, compared
// with a reference image (ReferenceImage.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Offscreen.h"
#include "ReferenceImage.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

const std::string kData = BILLIARDS_TEST_DATA;
// Used for the renderer and for the background layer alike, so the layer fills the frame exactly.
constexpr int kW = 256, kH = 160;

// With a zero anchor the position is the lower-left corner of the label's box, so the coordinates
// below can be read as pixels from the bottom left.
Label* place(Scene* scene, Label* l, float x, float y)
{
    l->setAnchorPoint(Vec2::ZERO);
    l->setPosition(x, y);
    scene->addChild(l);
    return l;
}

Scene* buildScene()
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 40, 90, 255), kW, kH));
    Label* score = place(scene, Label::createWithSystemFont("Score 1234", "", 20), 6, 128);
    score->enableOutline(Color4B(0, 0, 0, 255), 2);
    Label* soft = place(scene, Label::createWithSystemFont("Shadow", "", 24), 140, 124);
    soft->setTextColor(Color4B(255, 220, 40, 255));
    // The last argument is the blur: 2 here gives a soft shadow, while the boxed label below uses
    // 0 for a sharp one.
    soft->enableShadow(Color4B(0, 0, 0, 200), Size(3, -3), 2);
    Label* box = place(scene, Label::createWithSystemFont("Two\nlines", "", 18, Size(100, 60), TextHAlignment::CENTER,
                                                          TextVAlignment::CENTER),
                       6, 50);
    box->setTextColor(Color4B(255, 80, 80, 255));
    box->enableOutline(Color4B(255, 255, 255, 255), 1);
    box->enableShadow(Color4B(0, 0, 0, 160), Size(2, -2), 0);
    Label* tinted = place(scene, Label::createWithSystemFont("tinted 12px", "", 12), 130, 90);
    // Tints through the node colour, which multiplies the text colour; the other labels set the
    // text colour itself.
    tinted->setColor(Color3B(120, 255, 120));
    // The box is 20 high for a font of size 22, so a line does not fit and gets cut.
    Label* cut = place(scene, Label::createWithSystemFont("cut off here", "", 22, Size(70, 20)), 130, 40);
    cut->setTextColor(Color4B(200, 200, 255, 255));
    place(scene, Label::createWithSystemFont("half pixel", "", 16), 130.5f, 10.5f);
    return scene;
}

TEST(LabelLook, OutlineShadowAndAlignmentMatchTheReference)
{
    auto renderer = offscreenRenderer(kW, kH);
    ASSERT_NE(renderer, nullptr);
    Engine::reset();
    auto* director = Director::getInstance();
    director->setRenderer(renderer.get());
    director->runWithScene(buildScene());
    director->stepFrames(1);
    // The image belongs to the caller and is released below.
    Image* shot = renderer->newImageFromFrame();
    ASSERT_NE(shot, nullptr);

    EXPECT_TRUE(matchesReference(*shot, kData + "/labels_reference.png"));
    shot->release();
    // The director was given a bare pointer, so it is reset while the renderer still exists.
    Engine::reset();
}

}  // namespace
