// The image widgets' geometry (nine-slice, loading bar, progress timer), the
// button's looks and renderers, and the text widgets.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/RecordingRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"
#include "support.h"

using namespace engine;
using namespace engine::ui;

namespace {

const std::string kData = BILLIARDS_TEST_DATA "/";

class Drawn : public uitest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        Director::getInstance()->setRenderer(&recorder);
    }
    void TearDown() override
    {
        Director::getInstance()->setRenderer(nullptr);
        SceneTest::TearDown();
    }
    // The node's draw of the last frame (one expected).
    const RecordingRenderer::Entry* drawOf(const Node* n)
    {
        frames(1);
        auto d = recorder.getDrawsOf(n);
        return d.size() == 1 ? d[0] : nullptr;
    }
    static std::vector<float> distinct(const std::vector<Vertex>& v, bool xs)
    {
        std::set<float> s;
        for (const auto& p : v) s.insert(xs ? p.x : p.y);
        return {s.begin(), s.end()};
    }
    // A node placed by its lower left corner at the world origin.
    template <class T>
    T* atOrigin(T* n)
    {
        n->setAnchorPoint(Vec2::ZERO);
        n->setPosition(0, 0);
        scene->addChild(n);
        return n;
    }

    RecordingRenderer recorder;
};

TEST_F(Drawn, NineSliceCornersKeepTheirSize)
{
    // frame.png is 48 x 48 with 16-pixel caps all round.
    struct Case {
        const char* name;
        Rect insets;
        Size size;
        std::vector<float> xs, ys;
    };
    const Case cases[] = {
        {"stretched", Rect(16, 16, 16, 16), Size(200, 100), {0, 16, 184, 200}, {0, 16, 84, 100}},
        {"uneven caps", Rect(8, 4, 30, 20), Size(100, 60), {0, 8, 90, 100}, {0, 24, 56, 60}},
        {"smaller than the caps", Rect(16, 16, 16, 16), Size(20, 48), {0, 10, 20}, {0, 16, 32, 48}},
        {"zero insets: thirds", Rect::ZERO, Size(90, 90), {0, 16, 74, 90}, {0, 16, 74, 90}},
        {"insets past the image are clamped", Rect(40, 40, 30, 30), Size(60, 60), {0, 40, 60}, {0, 20, 60}},
    };
    for (const auto& c : cases) {
        NineSliceSprite* n = atOrigin(NineSliceSprite::create(kData + "frame.png"));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->getContentSize(), Size(48, 48));
        n->setScale9Enabled(true);
        n->setCapInsets(c.insets);
        n->setContentSize(c.size);
        const auto* d = drawOf(n);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(distinct(d->vertices, true), c.xs) << c.name;
        EXPECT_EQ(distinct(d->vertices, false), c.ys) << c.name;
        n->removeFromParent();
    }
}

TEST_F(Drawn, NineSliceCornerShowsTheImageCornerAndPlainModeStretches)
{
    NineSliceSprite* n = atOrigin(NineSliceSprite::create(kData + "frame.png"));
    n->setScale9Enabled(true);
    n->setCapInsets(Rect(16, 16, 16, 16));
    n->setContentSize(Size(200, 100));
    const auto* d = drawOf(n);
    ASSERT_NE(d, nullptr);
    // The first quad is the lower left corner: image u 0..16 of 48, v 32..48 from the top.
    ASSERT_GE(d->vertices.size(), 4u);
    EXPECT_FLOAT_EQ(d->vertices[0].u, 0);
    EXPECT_FLOAT_EQ(d->vertices[0].v, 1);
    EXPECT_FLOAT_EQ(d->vertices[3].u, 16.f / 48);
    EXPECT_FLOAT_EQ(d->vertices[3].v, 32.f / 48);
    EXPECT_EQ(d->vertices.size(), 36u);

    n->setScale9Enabled(false);
    d = drawOf(n);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->vertices.size(), 4u);
    EXPECT_EQ(distinct(d->vertices, true), (std::vector<float>{0, 200}));
}

TEST_F(Drawn, ImageViewFollowsItsImageUntilSized)
{
    ImageView* v = ImageView::create(kData + "ball.png");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getContentSize(), Size(64, 64));
    EXPECT_EQ(v->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(v->isTouchEnabled());
    v->setContentSize(Size(32, 16));
    v->loadTexture(kData + "frame.png");
    EXPECT_EQ(v->getContentSize(), Size(32, 16));
    EXPECT_EQ(v->getVirtualRenderer()->getContentSize(), Size(32, 16));
    EXPECT_EQ(v->getVirtualRendererSize(), Size(48, 48));

    captureLog();
    ImageView* missing = ImageView::create("no_such_image.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->getVirtualRenderer()->hasImage());
    EXPECT_FALSE(logLines.empty());
}

TEST_F(Drawn, ButtonShowsTheRendererOfItsLook)
{
    Button* b = Button::create(kData + "button_normal.png", kData + "button_pressed.png", kData + "button_disabled.png");
    ASSERT_NE(b, nullptr);
    b->setPosition(200, 200);
    scene->addChild(b);
    EXPECT_EQ(b->getContentSize(), Size(120, 48));
    auto shown = [&] { return b->getCurrentRenderer(); };
    auto onlyShown = [&](NineSliceSprite* r) {
        for (NineSliceSprite* x : {b->getRendererNormal(), b->getRendererClicked(), b->getRendererDisabled()})
            if (x->isVisible() != (x == r)) return false;
        return true;
    };
    EXPECT_TRUE(onlyShown(b->getRendererNormal()));
    down(Vec2(200, 200));
    EXPECT_TRUE(onlyShown(b->getRendererClicked()));
    up(Vec2(200, 200));
    b->setEnabled(false);
    EXPECT_TRUE(onlyShown(b->getRendererDisabled()));
    b->setEnabled(true);
    b->setBright(false);
    EXPECT_EQ(shown(), b->getRendererDisabled());

    // Without pressed and disabled images: the normal one, greyed when disabled.
    Button* plain = Button::create(kData + "button_normal.png");
    scene->addChild(plain);
    plain->setHighlighted(true);
    EXPECT_TRUE(plain->getRendererNormal()->isVisible());
    EXPECT_EQ(plain->getRendererNormal()->getState(), NineSliceSprite::State::NORMAL);
    plain->setHighlighted(false);
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getRendererNormal()->isVisible());
    EXPECT_EQ(plain->getRendererNormal()->getState(), NineSliceSprite::State::GRAY);
    const auto* d = drawOf(plain->getRendererNormal());
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->program, nullptr);
    EXPECT_EQ(d->program, ShaderCache::getInstance()->getProgram(ShaderProgram::GRAYSCALE));
}

TEST_F(Drawn, ButtonRenderersCarryChildrenAndAnEmptyButtonHasNoSprite)
{
    Button* empty = Button::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getRendererNormal()->getSprite(), nullptr);
    EXPECT_EQ(empty->getTitleRenderer(), nullptr);

    Button* b = Button::create(kData + "button_normal.png", "", kData + "button_disabled.png");
    scene->addChild(b);
    ASSERT_NE(b->getRendererNormal()->getSprite(), nullptr);
    Node* badge = Node::create();
    b->getRendererNormal()->addChild(badge);
    Node* lock = Node::create();
    b->getRendererDisabled()->addChild(lock);
    b->setEnabled(false);
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    EXPECT_TRUE(b->getRendererDisabled()->isVisible());
    // The renderers are sized like the button, so decorations place by it.
    b->setContentSize(Size(200, 60));
    EXPECT_EQ(b->getRendererNormal()->getContentSize(), Size(200, 60));
    EXPECT_EQ(b->getRendererNormal()->getPosition(), Vec2(100, 30));

    b->setTitleFontSize(20);
    b->setTitleText("GO");
    ASSERT_NE(b->getTitleRenderer(), nullptr);
    EXPECT_EQ(b->getTitleRenderer()->getString(), "GO");
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), Vec2(100, 30));
    b->getTitleRenderer()->enableOutline(Color4B(0, 0, 0, 192), 2);
    EXPECT_EQ(b->getTitleRenderer()->getOutlineSize(), 2);
}

TEST_F(Drawn, TextWidgetsAreDistinctAndShareTheStringSetter)
{
    Text* text = Text::create("hello", "", 20);
    TextBMFont* bm = TextBMFont::create("HI", kData + "glyphs.fnt");
    TextAtlas* atlas = TextAtlas::create("123", kData + "digits.png", 16, 24, "0");
    ASSERT_TRUE(text && bm && atlas);
    std::vector<Node*> nodes{text, bm, atlas};
    EXPECT_EQ(dynamic_cast<TextBMFont*>(nodes[0]), nullptr);
    EXPECT_EQ(dynamic_cast<Text*>(nodes[1]), nullptr);
    EXPECT_EQ(dynamic_cast<TextAtlas*>(nodes[1]), nullptr);
    EXPECT_EQ(dynamic_cast<Text*>(nodes[2]), nullptr);
    for (Node* n : nodes) {
        auto* proto = dynamic_cast<LabelProtocol*>(n);
        ASSERT_NE(proto, nullptr);
        proto->setString("42");
        EXPECT_EQ(proto->getString(), "42");
    }
    // Sizes follow the label: a char map is cells wide.
    EXPECT_EQ(atlas->getContentSize(), Size(32, 24));
    atlas->setString("12345");
    EXPECT_EQ(atlas->getContentSize(), Size(80, 24));
    EXPECT_EQ(text->getType(), Text::Type::SYSTEM);
    float w = text->getContentSize().width;
    text->setString("4242");
    EXPECT_GT(text->getContentSize().width, w);
    EXPECT_EQ(text->getContentSize(), text->getVirtualRenderer()->getContentSize());

    captureLog();
    TextBMFont* missing = TextBMFont::create("X", "no_such_font.fnt");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getVirtualRenderer(), nullptr);
    missing->setString("still fine");
    EXPECT_FALSE(logLines.empty());
}

TEST_F(Drawn, LoadingBarShowsItsPercentFromItsSide)
{
    LoadingBar* bar = atOrigin(LoadingBar::create(kData + "bar.png"));  // 160 x 16
    ASSERT_NE(bar, nullptr);
    struct Case {
        float percent;
        LoadingBar::Direction dir;
        std::vector<float> xs;
        float u0, u1;
    };
    const Case cases[] = {
        {25, LoadingBar::Direction::LEFT, {0, 40}, 0, 0.25f},
        {25, LoadingBar::Direction::RIGHT, {120, 160}, 0.75f, 1},
        {150, LoadingBar::Direction::LEFT, {0, 160}, 0, 1},
    };
    for (const auto& c : cases) {
        bar->setPercent(c.percent);
        bar->setDirection(c.dir);
        const auto* d = drawOf(bar);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(distinct(d->vertices, true), c.xs);
        EXPECT_FLOAT_EQ(d->vertices[0].u, c.u0);
        EXPECT_FLOAT_EQ(d->vertices[1].u, c.u1);
    }
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(-5);
    EXPECT_EQ(bar->getPercent(), 0);
    frames(1);
    EXPECT_TRUE(recorder.getDrawsOf(bar).empty());
}

TEST_F(Drawn, ProgressBarShowsItsPartAndProgressToGetsThere)
{
    Sprite* s = Sprite::create(kData + "ball.png");  // 64 x 64
    ProgressTimer* p = atOrigin(ProgressTimer::create(s));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getContentSize(), Size(64, 64));
    p->setType(ProgressTimer::Type::BAR);
    // A meter: the top quarter of the height, growing down.
    p->setMidpoint(Vec2(0.5f, 1));
    p->setBarChangeRate(Vec2(0, 1));
    p->setPercentage(25);
    const auto* d = drawOf(p);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(distinct(d->vertices, true), (std::vector<float>{0, 64}));
    EXPECT_EQ(distinct(d->vertices, false), (std::vector<float>{48, 64}));
    // A mirror bar: from the left.
    p->setMidpoint(Vec2(0, 0.5f));
    p->setBarChangeRate(Vec2(1, 0));
    d = drawOf(p);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(distinct(d->vertices, true), (std::vector<float>{0, 16}));
    EXPECT_EQ(distinct(d->vertices, false), (std::vector<float>{0, 64}));

    // The first step counts no time (Action.h): 0.25 s later is 16 frames on.
    p->runAction(ProgressTo::create(0.5f, 75));
    frames(16);
    EXPECT_NEAR(p->getPercentage(), 50, 0.01f);
    frames(15);
    EXPECT_EQ(p->getPercentage(), 75);
    p->runAction(ProgressFromTo::create(0.1f, 0, 10));
    frames(1);
    EXPECT_EQ(p->getPercentage(), 0);
    frames(6);
    EXPECT_EQ(p->getPercentage(), 10);
    p->setPercentage(250);
    EXPECT_EQ(p->getPercentage(), 100);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(Drawn, RadialProgressSweepsClockwiseFromTheTop)
{
    Sprite* s = Sprite::create(kData + "ball.png");
    ProgressTimer* p = atOrigin(ProgressTimer::create(s));
    p->setType(ProgressTimer::Type::RADIAL);
    p->setPercentage(25);
    const auto* d = drawOf(p);
    ASSERT_NE(d, nullptr);
    // A quarter: the upper right quadrant around the centre (32, 32).
    for (const Vertex& v : d->vertices) {
        EXPECT_GE(v.x, 32 - 1e-3f);
        EXPECT_GE(v.y, 32 - 1e-3f);
    }
    p->setReverseDirection(true);
    d = drawOf(p);
    ASSERT_NE(d, nullptr);
    for (const Vertex& v : d->vertices) {
        EXPECT_LE(v.x, 32 + 1e-3f);
        EXPECT_GE(v.y, 32 - 1e-3f);
    }
    p->setPercentage(100);
    d = drawOf(p);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(distinct(d->vertices, true), (std::vector<float>{0, 64}));
    p->setPercentage(0);
    frames(1);
    EXPECT_TRUE(recorder.getDrawsOf(p).empty());
}

TEST_F(Drawn, ImagesFromSpriteFramesUseTheirRegion)
{
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kData + "sheet.json"));
    NineSliceSprite* n = atOrigin(NineSliceSprite::createWithSpriteFrameName("ring.png"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getContentSize(), Size(48, 48));
    const auto* d = drawOf(n);
    ASSERT_NE(d, nullptr);
    float tw = static_cast<float>(d->texture->getPixelsWide());
    EXPECT_FLOAT_EQ(d->vertices[0].u, 54 / tw);
    EXPECT_FLOAT_EQ(d->vertices[1].u, 102 / tw);
    EXPECT_EQ(NineSliceSprite::createWithSpriteFrameName("no_such_frame"), nullptr);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kData + "sheet.json");
}

}  // namespace
