// Every easing starts exactly at 0 and ends exactly at 1; a few known points
// in between; an eased action lands on its end value.
#include <cmath>
#include <functional>

#include "actions_fixture.h"

using namespace engine;

namespace {

// One row ties an easing action to the plain function it should follow. Both are checked against
// the same middle value, so a row fails if either of them drifts.
struct EaseCase {
    const char* name;
    // Wraps the given action in the easing under test.
    std::function<ActionInterval*(ActionInterval*)> make;
    std::function<float(float)> curve;
    float mid;  // value at t = 0.5
};

// Built on the first call, so the table is ready whenever the instantiation below asks for it. The
// middles follow from the formulas: a fourth power gives 0.5^4 = 0.0625, and the elastic curve of
// period 0.6 gives 1 + 0.03125 * sin(210 degrees) = 0.984. Names become part of the test names, so
// they must be unique and made of letters and digits.
const std::vector<EaseCase>& easeCases()
{
    static const std::vector<EaseCase> cases = {
        {"In4", [](auto* a) { return EaseIn::create(a, 4.f); }, [](float t) { return easing::powerIn(t, 4); }, 0.0625f},
        {"Out2", [](auto* a) { return EaseOut::create(a, 2.f); }, [](float t) { return easing::powerOut(t, 2); },
         0.70710678f},
        {"InOut2", [](auto* a) { return EaseInOut::create(a, 2.f); }, [](float t) { return easing::powerInOut(t, 2); },
         0.5f},
        {"SineIn", [](auto* a) { return EaseSineIn::create(a); }, easing::sineIn, 0.29289322f},
        {"SineOut", [](auto* a) { return EaseSineOut::create(a); }, easing::sineOut, 0.70710678f},
        {"SineInOut", [](auto* a) { return EaseSineInOut::create(a); }, easing::sineInOut, 0.5f},
        {"QuadIn", [](auto* a) { return EaseQuadIn::create(a); }, easing::quadIn, 0.25f},
        {"QuadOut", [](auto* a) { return EaseQuadOut::create(a); }, easing::quadOut, 0.75f},
        {"QuadInOut", [](auto* a) { return EaseQuadInOut::create(a); }, easing::quadInOut, 0.5f},
        {"CubicIn", [](auto* a) { return EaseCubicIn::create(a); }, easing::cubicIn, 0.125f},
        {"CubicOut", [](auto* a) { return EaseCubicOut::create(a); }, easing::cubicOut, 0.875f},
        {"CubicInOut", [](auto* a) { return EaseCubicInOut::create(a); }, easing::cubicInOut, 0.5f},
        {"ExpoIn", [](auto* a) { return EaseExponentialIn::create(a); }, easing::exponentialIn, 0.03125f},
        {"ExpoOut", [](auto* a) { return EaseExponentialOut::create(a); }, easing::exponentialOut, 0.96875f},
        {"ExpoInOut", [](auto* a) { return EaseExponentialInOut::create(a); }, easing::exponentialInOut, 0.5f},
        {"BackIn", [](auto* a) { return EaseBackIn::create(a); }, easing::backIn, -0.0876975f},
        {"BackOut", [](auto* a) { return EaseBackOut::create(a); }, easing::backOut, 1.0876975f},
        {"BackInOut", [](auto* a) { return EaseBackInOut::create(a); }, easing::backInOut, 0.5f},
        {"BounceIn", [](auto* a) { return EaseBounceIn::create(a); }, easing::bounceIn, 0.234375f},
        {"BounceOut", [](auto* a) { return EaseBounceOut::create(a); }, easing::bounceOut, 0.765625f},
        {"BounceInOut", [](auto* a) { return EaseBounceInOut::create(a); }, easing::bounceInOut, 0.5f},
        {"ElasticIn", [](auto* a) { return EaseElasticIn::create(a); },
         [](float t) { return easing::elasticIn(t, 0.3f); }, -0.015625f},
        {"ElasticOut", [](auto* a) { return EaseElasticOut::create(a); },
         [](float t) { return easing::elasticOut(t, 0.3f); }, 1.015625f},
        {"ElasticOut06", [](auto* a) { return EaseElasticOut::create(a, 0.6f); },
         [](float t) { return easing::elasticOut(t, 0.6f); }, 1.0f + 0.03125f * std::sin(0.35f * 2 * 3.14159265f / 0.6f)},
        {"ElasticInOut", [](auto* a) { return EaseElasticInOut::create(a); },
         [](float t) { return easing::elasticInOut(t, 0.45f); }, 0.5f},
    };
    return cases;
}

}  // namespace

class Easing : public ActionsTest, public ::testing::WithParamInterface<EaseCase> {};

// The curve is checked on its own first, then through an action driven by hand, then through one
// stepped by the manager. A failure therefore shows which of the layers is wrong.
TEST_P(Easing, ExactEndsKnownMiddleAndTheActionFollowsTheCurve)
{
    const auto& c = GetParam();
    // The ends are compared exactly, without a tolerance: an eased move multiplies its distance by
    // this value, so a curve that stops just short of 1 would leave the node beside its target.
    EXPECT_EQ(c.curve(0.f), 0.f);
    EXPECT_EQ(c.curve(1.f), 1.f);
    EXPECT_NEAR(c.curve(0.5f), c.mid, 1e-5f);

    std::vector<float> seen;
    // Running from 0 to 1, the inner action reports the eased progress itself, which can be
    // compared directly with the curve.
    ActionInterval* eased = c.make(ActionFloat::create(1.f, 0.f, 1.f, [&](float v) { seen.push_back(v); }));
    ASSERT_NE(eased, nullptr);
    EXPECT_EQ(eased->getDuration(), 1.f);
    Node* n = addNode();
    // The action is started and updated directly, without runAction, so no frame time enters and
    // the progress is exactly 0, 0.5 and 1.
    eased->startWithTarget(n);
    eased->update(0.f);
    eased->update(0.5f);
    eased->update(1.f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 0.f);
    EXPECT_NEAR(seen[1], c.mid, 1e-5f);
    EXPECT_EQ(seen[2], 1.f);

    // Stepped by the manager, a clone lands exactly on its end value.
    auto* move = c.make(MoveTo::create(0.25f, Vec2(33, -7)));
    n->runAction(move->clone());
    // 0.25 s are 15 intervals, and the first step counts no time, so the move ends in frame 16
    // with none to spare.
    step(16);
    EXPECT_EQ(n->getPosition(), Vec2(33, -7));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Makes one test per row of the table, named after the row.
INSTANTIATE_TEST_SUITE_P(Curves, Easing, ::testing::ValuesIn(easeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An elastic curve passes 1 and swings back below it, so the sequence is handed progress that goes
// backwards as well as forwards. The call at its middle must still run just once, and the end must
// be exact: (100, 0) from the first move plus (0, 50) from the second. The 0.4 s take 25 frames of
// the 30.
TEST_F(ActionsTest, EasedSequenceStillRunsEveryStepOnce)
{
    Node* n = addNode();
    int calls = 0;
    n->runAction(EaseElasticOut::create(
        Sequence::create(MoveTo::create(0.2f, Vec2(100, 0)), CallFunc::create([&] { ++calls; }), MoveBy::create(0.2f, Vec2(0, 50))),
        0.6f));
    step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
}
