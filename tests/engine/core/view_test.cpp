// View: resolution policies and the visible size they give.
#include <gtest/gtest.h>

#include <ostream>

#include "core_fixture.h"
#include "engine/View.h"

using namespace engine;

namespace {

// A View turns a frame size and a design size into a visible size, an origin and a final design
// size, and a table of cases gives the expected values for each policy. In a case, design is what
// the view reports afterwards, which may differ from the 1280x720 asked for. Later tests go
// through the director, convert points both ways and pass in bad sizes. The Clock tests at the end
// switch a shared clock between manual and real. Tests outside CoreTest clear the autorelease pool
// themselves to let go of their views.
struct PolicyCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    Size visible;
    Vec2 origin;
    Size design;
};

void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class ViewPolicy : public ::testing::TestWithParam<PolicyCase> {};

}  // namespace

TEST_P(ViewPolicy, VisibleSizeOfAFrameWithADesignOf1280x720)
{
    const PolicyCase& c = GetParam();
    auto* view = View::create("t", Rect(0, 0, c.frame.width, c.frame.height), 1.4f);
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(1280, 720, c.policy);
    EXPECT_EQ(view->getVisibleSize(), c.visible);
    EXPECT_EQ(view->getVisibleOrigin(), c.origin);
    EXPECT_EQ(view->getDesignResolutionSize(), c.design);
    // The zoom is kept as given and has no part in the sizes above.
    EXPECT_FLOAT_EQ(view->getFrameZoom(), 1.4f);
    AutoreleasePool::getInstance()->clear();
}

// For a 1440x720 frame the scales are 1440 / 1280 = 1.125 across and 720 / 720 = 1 up. FIXED_WIDTH
// takes 1.125, so the height becomes 720 / 1.125 = 640. FIXED_HEIGHT takes 1 and widens to 1440.
// SHOW_ALL takes the smaller scale and keeps the whole design in sight. NO_BORDER takes the
// larger, so 80 of the 720 design points are cut off, half of them below, which puts the origin at
// y = 40.
INSTANTIATE_TEST_SUITE_P(
    View, ViewPolicy,
    ::testing::Values(
        PolicyCase{"FixedWidthDesktop", {1440, 720}, ResolutionPolicy::FIXED_WIDTH, {1280, 640}, {0, 0}, {1280, 640}},
        PolicyCase{"FixedWidth16by9", {1920, 1080}, ResolutionPolicy::FIXED_WIDTH, {1280, 720}, {0, 0}, {1280, 720}},
        PolicyCase{"FixedWidthTall", {1280, 960}, ResolutionPolicy::FIXED_WIDTH, {1280, 960}, {0, 0}, {1280, 960}},
        PolicyCase{"FixedHeight", {1440, 720}, ResolutionPolicy::FIXED_HEIGHT, {1440, 720}, {0, 0}, {1440, 720}},
        PolicyCase{"ShowAll", {1440, 720}, ResolutionPolicy::SHOW_ALL, {1280, 720}, {0, 0}, {1280, 720}},
        PolicyCase{"ExactFit", {1440, 720}, ResolutionPolicy::EXACT_FIT, {1280, 720}, {0, 0}, {1280, 720}},
        PolicyCase{"NoBorder", {1440, 720}, ResolutionPolicy::NO_BORDER, {1280, 640}, {0, 40}, {1280, 720}}),
    [](const auto& info) { return std::string(info.param.name); });

using ViewDirector = CoreTest;

TEST_F(ViewDirector, DirectorSizesComeFromTheViewOrDefaultTo1280x720)
{
    // No view has been set yet, so these are the director's defaults.
    EXPECT_EQ(director()->getVisibleSize(), Size(1280, 720));
    EXPECT_EQ(director()->getWinSize(), Size(1280, 720));
    auto* view = View::create("billiards", Rect(0, 0, 1440, 720), 1.4f);
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
    director()->setView(view);
    EXPECT_EQ(director()->getView(), view);
    EXPECT_EQ(director()->getVisibleSize(), Size(1280, 640));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
    // A scene, or a colour layer made without a size, takes the director's size at the time it is
    // created.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(1280, 640));
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 192))->getContentSize(), Size(1280, 640));
    // Resizing the frame redoes the policy.
    view->setFrameSize(1920, 1080);
    // The new scale is 1920 / 1280 = 1.5, and 1080 / 1.5 gives 720.
    EXPECT_EQ(director()->getVisibleSize(), Size(1280, 720));
}

TEST(View, FrameToDesignFlipsYAndScales)
{
    auto* view = View::create("t", Rect(0, 0, 1440, 720));
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
    // Frame points count y down from the top and design points count it up from the bottom, so the
    // top left corner lands at the full visible height, 720 / 1.125 = 640.
    EXPECT_EQ(view->convertFrameToDesign(Vec2(0, 0)), Vec2(0, 640));
    EXPECT_EQ(view->convertFrameToDesign(Vec2(1440, 720)), Vec2(1280, 0));
    AutoreleasePool::getInstance()->clear();
}

TEST(View, DesignToFrameUndoesFrameToDesignUnderEveryPolicy)
{
    const ResolutionPolicy policies[] = {ResolutionPolicy::EXACT_FIT, ResolutionPolicy::NO_BORDER,
                                         ResolutionPolicy::SHOW_ALL, ResolutionPolicy::FIXED_HEIGHT,
                                         ResolutionPolicy::FIXED_WIDTH};
    for (ResolutionPolicy policy : policies) {
        // The scales of this frame differ by axis, 0.78125 and 1, so a policy that mixed them up
        // would miss the starting point on the way back.
        auto* view = View::create("t", Rect(0, 0, 1000, 720));
        view->setDesignResolutionSize(1280, 720, policy);
        for (const Vec2& frame : {Vec2(0, 0), Vec2(1000, 720), Vec2(250, 600)}) {
            const Vec2 back = view->convertDesignToFrame(view->convertFrameToDesign(frame));
            EXPECT_NEAR(back.x, frame.x, 1e-3) << int(policy);
            EXPECT_NEAR(back.y, frame.y, 1e-3) << int(policy);
        }
    }
    AutoreleasePool::getInstance()->clear();
}

TEST(View, BadSizesAreRefused)
{
    EXPECT_EQ(View::create("t", Rect(0, 0, 0, 720)), nullptr);
    auto* view = View::create("t", Rect(0, 0, 1440, 720));
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
    view->setDesignResolutionSize(-1, 720, ResolutionPolicy::FIXED_WIDTH);
    view->setFrameSize(0, 0);
    // Both bad calls leave the earlier state whole, so the size from 1440x720 still stands.
    EXPECT_EQ(view->getVisibleSize(), Size(1280, 640));
    AutoreleasePool::getInstance()->clear();
}

TEST(View, GLContextAttributes)
{
    View::setGLContextAttrs({8, 8, 8, 8, 24, 8});
    const GLContextAttrs a = View::getGLContextAttrs();
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
}

TEST(Clock, ManualClocksMoveTogetherAndTakeSetValues)
{
    Clock::setManual(true);
    Clock::setWallTime(1000);
    Clock::setProcessorTime(5);
    Clock::setTimeOfDay({2000, 999'999});
    const double t0 = Clock::now();
    Clock::advance(1.5);
    EXPECT_DOUBLE_EQ(Clock::now() - t0, 1.5);
    // 1000 + 1.5 seconds, read as whole seconds.
    EXPECT_EQ(Clock::wallSeconds(), 1001);
    EXPECT_EQ(Clock::processorMicros(), 1'500'005);
    const TimeOfDay tod = Clock::timeOfDay();
    EXPECT_EQ(tod.seconds, 2002);
    // The microseconds carry over: 999,999 + 500,000 is one more second and 499,999 left, which is
    // also why the seconds went from 2000 to 2002.
    EXPECT_EQ(tod.micros, 499'999);
    // Time does not run backwards; a negative step is ignored.
    Clock::advance(-3);
    EXPECT_EQ(Clock::wallSeconds(), 1001);
}

TEST(Clock, RealClocksByDefault)
{
    Clock::setManual(false);
    // Two seconds of slack, as the second may turn between the two readings.
    EXPECT_NEAR(double(Clock::wallSeconds()), double(std::time(nullptr)), 2);
    const TimeOfDay tod = Clock::timeOfDay();
    EXPECT_NEAR(double(tod.seconds), double(std::time(nullptr)), 2);
    const double a = Clock::now();
    EXPECT_GE(Clock::now(), a);
    Clock::setWallTime(5);  // ignored outside manual mode
    EXPECT_GT(Clock::wallSeconds(), 5);
    // The setting is shared by the whole process, so manual mode is put back for tests that run
    // later.
    Clock::setManual(true);
}
