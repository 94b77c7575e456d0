// Label sizes from real glyphs (DejaVu through FreeType), bitmap fonts and char maps.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

const std::string kData = BILLIARDS_TEST_DATA;
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Makes the test data findable by bare names such as font.fnt. The search paths are replaced again
// afterwards, because they outlive a test and would otherwise leak into the next one.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->addSearchPath(kData, true); }
    void TearDown() override
    {
        Engine::reset();
        FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES});
    }
};

TEST_F(LabelTest, SystemFontIsDejaVuAndSizesComeFromGlyphs)
{
    Label* a = Label::createWithSystemFont("Hello", "", 36);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getFontFile(), kDejaVu);
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // DejaVu Sans at 36 px: a line is 42 px high.
    EXPECT_EQ(a->getLineHeight(), 42);
    EXPECT_EQ(a->getContentSize().height, 42);
    // The height is exact, but the width is only bounded, so small differences in glyph advances
    // do not matter.
    EXPECT_GT(a->getContentSize().width, 80);
    EXPECT_LT(a->getContentSize().width, 110);

    // Proportional glyphs, not a fixed advance.
    Label* narrow = Label::createWithSystemFont("iiii", "", 36);
    Label* wide = Label::createWithSystemFont("WWWW", "", 36);
    // Both strings have four letters. With a fixed advance their widths would be equal, and twice
    // the one could not be less than the other.
    EXPECT_LT(narrow->getContentSize().width * 2, wide->getContentSize().width);

    // Same font file, same sizes; an unknown font name means the default font.
    Label* ttf = Label::createWithTTF("Hello", kDejaVu, 36);
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getContentSize(), a->getContentSize());
    Label* unknown = Label::createWithSystemFont("Hello", "Some Font That Is Not Here", 36);
    EXPECT_EQ(unknown->getContentSize(), a->getContentSize());

    // setString re-measures at once.
    a->setString("Hello, world");
    // Compared with ttf, which still shows "Hello" and had the same size as this label before the
    // change.
    EXPECT_GT(a->getContentSize().width, ttf->getContentSize().width);
}

TEST_F(LabelTest, LinesOutlineDimensionsAndWrapping)
{
    // Size of a single "Line" at 20. The expected sizes below are built from it, so they follow
    // the font instead of repeating measured numbers.
    const Size one = Label::createWithSystemFont("Line", "", 20)->getContentSize();
    struct Case {
        const char* name;
        std::function<Label*()> make;
        Size expected;  // width < 0: just > 0
        int lines;
    };
    // In the fixed-width case, 1.5 times the width of one word has room for one "Line" but not for
    // two, so three words take three lines; the height of 0 asks for a measured one.
    const Case cases[] = {
        {"two lines", [] { return Label::createWithSystemFont("Line\nLine", "", 20); },
         Size(one.width, one.height * 2), 2},
        {"outline adds twice its width",
         [] {
             auto* l = Label::createWithSystemFont("Line", "", 20);
             // Width 2 on both sides adds 4 to the width and 4 to the height.
             l->enableOutline(Color4B(0, 0, 0, 128), 2);
             return l;
         },
         Size(one.width + 4, one.height + 4), 1},
        {"shadow adds nothing",
         [] {
             auto* l = Label::createWithSystemFont("Line", "", 20);
             l->enableShadow(Color4B(0, 0, 0, 64), Size(3, -3), 2);
             return l;
         },
         one, 1},
        {"fixed dimensions", [] { return Label::createWithSystemFont("Line", "", 20, Size(200, 50)); },
         Size(200, 50), 1},
        {"fixed width, measured height",
         [one] { return Label::createWithSystemFont("Line Line Line", "", 20, Size(one.width * 1.5f, 0)); },
         Size(one.width * 1.5f, one.height * 3), 3},
        {"max line width wraps, size stays measured",
         [one] {
             auto* l = Label::createWithSystemFont("Line Line", "", 20);
             // Five units more than one word: enough for "Line", too little for "Line Line". The
             // content size then shrinks to the longest line and does not take on the limit.
             l->setMaxLineWidth(one.width + 5);
             return l;
         },
         Size(one.width, one.height * 2), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label* l = c.make();
        ASSERT_NE(l, nullptr);
        // Compared as floats because 1.5 times a measured width need not be exact.
        EXPECT_FLOAT_EQ(l->getContentSize().width, c.expected.width);
        EXPECT_FLOAT_EQ(l->getContentSize().height, c.expected.height);
        EXPECT_EQ(l->getStringNumLines(), c.lines);
    }
}

// The box keeps its 300 x 60 and the font gives way: the render size drops below 38 until the
// wrapped lines fit the height.
TEST_F(LabelTest, ShrinkToFitLowersTheFontSize)
{
    Label* l = Label::createWithSystemFont("A rather long message that will not fit", "", 38, Size(300, 60));
    l->setOverflow(Label::Overflow::SHRINK);
    EXPECT_LT(l->getRenderFontSize(), 38);
    EXPECT_EQ(l->getContentSize(), Size(300, 60));
    EXPECT_LE(l->getStringNumLines() * l->getLineHeight(), 60);
}

// Checks the raw vertices of one letter with all three layers switched on. The label is visited
// directly with an identity transform and a zero anchor, so vertex positions can be compared with
// the label's own box.
TEST_F(LabelTest, GlyphsComeFromTheAtlasInShadowOutlineTextOrderWithTheirColours)
{
    Label* l = Label::createWithSystemFont("H", "", 40);
    l->setTextColor(Color4B(255, 0, 0, 255));
    l->enableOutline(Color4B(0, 0, 255, 255), 2);
    l->enableShadow(Color4B(0, 0, 0, 200), Size(4, -4), 0);
    l->setColor(Color3B(255, 255, 128));
    l->setOpacity(128);
    l->setAnchorPoint(Vec2::ZERO);
    Texture2D* page = l->getTextTexture();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPixelsWide(), 1024) << "an atlas page, not a picture of this label";

    RecordingRenderer rec;
    rec.setVisibleSize(Size(200, 200));
    rec.beginFrame();
    l->visit(&rec, Mat4::IDENTITY, 0);
    rec.endFrame();
    auto draws = rec.getDraws();
    ASSERT_EQ(draws.size(), 1u) << "one label, one page, one draw";
    EXPECT_EQ(draws[0]->texture, page);
    ASSERT_EQ(draws[0]->vertices.size(), 12u) << "shadow, outline and glyph quads of one letter";
    // Layer colour x node colour and opacity, bottom layer first.
    const Color4B shadow(0, 0, 0, 100), outline(0, 0, 128, 128), text(255, 0, 0, 128);
    // Vertices 0, 4 and 8 open the shadow, outline and text quads. The node colour (255, 255, 128)
    // and opacity 128 scale each layer: the shadow's alpha becomes 200 * 128 / 255 = 100, the
    // outline's blue 255 becomes 128, and the text's red stays 255.
    EXPECT_EQ(draws[0]->vertices[0].color, shadow);
    EXPECT_EQ(draws[0]->vertices[4].color, outline);
    EXPECT_EQ(draws[0]->vertices[8].color, text);
    // The shadow is the outlined glyph moved by its offset, even past the
    // box; the text stays inside the box.
    const auto& v = draws[0]->vertices;
    // The shadow must match the outline quad corner by corner, moved by the offset (4, -4). This
    // holds exactly because the blur is 0.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, v[i + 4].x + 4);
        EXPECT_FLOAT_EQ(v[i].y, v[i + 4].y - 4);
    }
    const Size box = l->getContentSize();
    // The box has room for the outline but not for the shadow, so the shadow's right edge sticks
    // out.
    EXPECT_GT(v[3].x, box.width);
    for (size_t i = 8; i < 12; ++i) {
        EXPECT_GE(draws[0]->vertices[i].x, 0);
        EXPECT_LE(draws[0]->vertices[i].x, box.width);
    }
}

// The cases build on one another and must run in this order. The counter label starts with 'q' at
// 33, then gains 'z'; so the outline case renders two glyphs, and the blurred shadow another two.
TEST_F(LabelTest, EachGlyphIsRenderedOncePerFontSizeAndOutline)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        size_t rendered;
    };
    // Made before the first case, so 'q' at size 33 is already rendered when the counting begins.
    Label* counter = Label::createWithSystemFont("qqq", "", 33);
    const Case cases[] = {
        {"a glyph already shown", [] { Label::createWithSystemFont("q", "", 33); }, 0},
        {"a new glyph", [&] { counter->setString("qqqz"); }, 1},
        {"a text change within known glyphs", [&] { counter->setString("zqzq"); }, 0},
        {"another size", [] { Label::createWithSystemFont("q", "", 34); }, 1},
        {"an outline adds the outline glyphs", [&] { counter->enableOutline(Color4B::BLACK, 3); }, 2},
        {"a colour change renders nothing", [&] { counter->setTextColor(Color4B(9, 9, 9, 255)); }, 0},
        {"a blurred shadow of the outline", [&] { counter->enableShadow(Color4B::BLACK, Size(2, -2), 2); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is shared by all labels and keeps running, so only the difference across one
        // case means anything.
        const size_t before = Label::getRenderedGlyphCount();
        c.make();
        EXPECT_EQ(Label::getRenderedGlyphCount() - before, c.rendered);
    }
}

// Ten sizes from 16 to 25, with one or two digits each. Every label remains a draw of its own, yet
// all ten share batch number 0 because their glyphs lie on the same page.
TEST_F(LabelTest, LabelsOnOnePageDrawInOneCallAcrossSizes)
{
    Engine::reset();
    auto* director = Director::getInstance();
    RecordingRenderer rec;
    director->setRenderer(&rec);
    Scene* scene = Scene::create();
    for (int i = 0; i < 10; ++i) scene->addChild(Label::createWithSystemFont(std::to_string(i * 7), "", 16.f + i));
    director->runWithScene(scene);
    director->stepFrames(1);
    EXPECT_EQ(rec.getDraws().size(), 10u);
    EXPECT_EQ(rec.getBatchCount(), 1u);
    Engine::reset();  // before the renderer goes
}

// Each way of failing gives a null pointer: a file that is absent, a file of the wrong kind, a
// .fnt that cannot be used, and a char map whose cells have no width.
TEST_F(LabelTest, MissingFontsGiveNull)
{
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 20), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", kData + "/font.fnt", 20), nullptr);  // not a font file
    EXPECT_EQ(Label::createWithBMFont("missing.fnt", "x"), nullptr);
    EXPECT_EQ(Label::createWithBMFont("bad.fnt", "x"), nullptr);
    EXPECT_EQ(Label::createWithCharMap("missing.png", 6, 8, '0'), nullptr);
    EXPECT_EQ(Label::createWithCharMap("digits.png", 0, 8, '0'), nullptr);
}

TEST_F(LabelTest, BitmapFontMeasuresAdvancesAndKerning)
{
    Label* l = Label::createWithBMFont("font.fnt", "AB");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLabelType(), Label::Type::BMFONT);
    // A advances 9, the pair A-B is kerned by -1 and B advances 7, which makes 15; a line is 14
    // high.
    EXPECT_EQ(l->getContentSize(), Size(9 - 1 + 7, 14));
    l->setString("A B\nBB");
    // The first line is the wider: 9 + 4 for the space + 7 = 20, against 14 for "BB". No kerning
    // applies, as the space separates A from B.
    EXPECT_EQ(l->getContentSize(), Size(9 + 4 + 7, 28));
    l->setString("A?A");  // unknown glyphs advance nothing
    EXPECT_EQ(l->getContentSize().width, 18);

    RecordingRenderer rec;
    rec.setVisibleSize(Size(100, 100));
    l->setString("AB");
    rec.beginFrame();
    l->visit(&rec, Mat4::IDENTITY, 0);
    rec.endFrame();
    auto draws = rec.getDraws();
    ASSERT_EQ(draws.size(), 1u);
    // Two glyphs with four corners and two triangles each.
    EXPECT_EQ(draws[0]->vertices.size(), 8u);
    EXPECT_EQ(draws[0]->indexCount, 12u);
}

// Every number of a .fnt file is an integer: values that are not, or lie
// outside what the field can hold, refuse their line (the font's earlier
// lines stay), and none reaches a conversion it does not fit.
TEST_F(LabelTest, BitmapFontNumbersOutOfRangeRefuseTheirLine)
{
    // A sound font whose "AB" measures 15 x 14. The bad line is added after it, so if it were
    // accepted it would override the kerning or the B given here, and the width would change.
    const std::string font = "common lineHeight=14 base=11 scaleW=32 scaleH=16 pages=1\n"
                             "page id=0 file=\"" + kData + "/font.png\"\n"
                             "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=9 page=0\n"
                             "char id=66 x=8 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=7 page=0\n"
                             "kerning first=65 second=66 amount=-1\n";
    // Several values would look valid after a careless conversion. 4294967362 is 2^32 + 66 and
    // wraps to 66 in 32 bits, giving 9 + 5 + 7 = 21; 2.5 cut to 2 gives 18; an empty amount read
    // as 0 gives 16; 0x42 is 66 in hexadecimal. An accepted xadvance of 70 would give 78.
    const char* lines[] = {
        "kerning first=-1 second=66 amount=-3",
        "kerning first=65 second=4294967362 amount=5",
        "kerning first=65 second=66 amount=2.5",
        "kerning first=65 second=66 amount=1e10",
        "kerning first=65 second=66 amount=",
        "char id=66 x=8 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=1e12 page=0",
        "char id=66 x=8 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=70 page=4294967296",
        "char id=66 x=8 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=70 page=-1",
        "char id=66 x=-1e30 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=70 page=0",
        "char id=66.5 x=8 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=70 page=0",
        "char id=1e12 x=8 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=70 page=0",
        "char id=0x42 x=8 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=70 page=0",
        "page id=4294967296 file=\"other.png\"",
    };
    const std::string path = FileUtils::getInstance()->getWritablePath() + "hostile.fnt";
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(font + line + "\n", path));
        Label* l = Label::createWithBMFont(path, "AB");
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getContentSize(), Size(9 - 1 + 7, 14));
        // Lets go of this round's label before the same path is written again.
        AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(LabelTest, CharMapCellsFromTheStartCharacter)
{
    Label* l = Label::createWithCharMap("digits.png", 6, 8, '0');
    ASSERT_NE(l, nullptr);
    l->setString("0123");
    // Four cells of 6 x 8 in a row.
    EXPECT_EQ(l->getContentSize(), Size(24, 8));
    RecordingRenderer rec;
    rec.setVisibleSize(Size(100, 100));
    rec.beginFrame();
    // With the anchor at zero and an identity transform, vertex x is the distance from the label's
    // left edge.
    l->setAnchorPoint(Vec2::ZERO);
    l->visit(&rec, Mat4::IDENTITY, 0);
    rec.endFrame();
    auto d = rec.getDraws();
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(d[0]->vertices.size(), 16u);
    // '3' is the second cell of the second row of a 2 x 2 grid.
    EXPECT_FLOAT_EQ(d[0]->vertices[12].u, 0.5f);
    // Vertex 12 opens the fourth quad at its lower-left corner. The second column starts at u =
    // 0.5, v = 1 is the bottom edge of the second row, and x is 3 * 6 = 18.
    EXPECT_FLOAT_EQ(d[0]->vertices[12].v, 1.0f);
    EXPECT_FLOAT_EQ(d[0]->vertices[12].x, 18);
    l->setString("09");  // '9' is past the grid: space only
    // Unlike an unknown glyph in a bitmap font, a character beyond the grid still takes up one
    // cell: 2 * 6 = 12.
    EXPECT_EQ(l->getContentSize(), Size(12, 8));
}

}  // namespace
