/*
 * Checks the easing curves against tables of expected values and the chaining function against
 * small compositions. The tables of curves are tested at their ends, the table of samples in
 * between and, for some rows, outside the range from 0 to 1. Separate tests then cover overshoot,
 * exact end values and conversion to the general function type.
 */
#include "foundation/tween/ease.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace VORN::Tween::Easings {
namespace {

// Pairs a curve with a label, which is printed on failure because all rows share one assertion. A
// plain function pointer suffices, as the curves are static and capture nothing.
struct Curve {
    const char* name;
    float (*function)(float);
};

// The curves that run from 0 to 1.
const Curve kOneWayCurves[] = {
    {"Linear.None", Ease::Linear::None}, {"Quad.In", Ease::Quad::In},
    {"Quad.Out", Ease::Quad::Out},       {"Quad.InOut", Ease::Quad::InOut},
    {"Cubic.In", Ease::Cubic::In},       {"Cubic.Out", Ease::Cubic::Out},
    {"Cubic.InOut", Ease::Cubic::InOut}, {"Quart.In", Ease::Quart::In},
    {"Sine.In", Ease::Sine::In},         {"Sine.Out", Ease::Sine::Out},
    {"Sine.InOut", Ease::Sine::InOut},   {"Expo.In", Ease::Expo::In},
    {"Expo.Out", Ease::Expo::Out},       {"Circ.In", Ease::Circ::In},
    {"Circ.Out", Ease::Circ::Out},       {"Circ.InOut", Ease::Circ::InOut},
    {"Back.In", Ease::Back::In},         {"Back.Out", Ease::Back::Out},
    {"Back.InOut", Ease::Back::InOut},   {"Elastic.Out", Ease::Elastic::Out},
    {"Bounce.Out", Ease::Bounce::Out},
};

// Kept apart from the one-way curves because these end at 0 and peak in the middle.
const Curve kPingPongCurves[] = {
    {"PingPong.Linear", Ease::PingPong::Linear},
    {"PingPong.Parabola", Ease::PingPong::Parabola},
    {"PingPong.Sine", Ease::PingPong::Sine},
};

TEST(EaseTest, OneWayCurvesRunFromZeroToOne) {
    for (const Curve& c : kOneWayCurves) {
        // A small tolerance is needed since a float multiple of pi is not exact, so the sine
        // curves may miss their ends by a rounding error.
        EXPECT_NEAR(c.function(0.0f), 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(c.function(1.0f), 1.0f, 1e-6f) << c.name;
    }
}

TEST(EaseTest, PingPongCurvesGoThereAndBack) {
    for (const Curve& c : kPingPongCurves) {
        EXPECT_NEAR(c.function(0.0f), 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(c.function(0.5f), 1.0f, 1e-6f) << c.name;
        EXPECT_NEAR(c.function(1.0f), 0.0f, 1e-6f) << c.name;
    }
}

// One point on a curve. k may lie outside 0 to 1: Linear.None at 1.5 shows that nothing is
// clamped, while Expo.In at -0.5 and Elastic.Out at 2 reach the guards.
struct Sample {
    const char* name;
    float (*function)(float);
    float k;
    float expected;
};

// Worked by hand from each formula (√0.75 = 0.8660254, cos 45° = 0.7071068).
const Sample kSamples[] = {
    {"Linear.None", Ease::Linear::None, 0.5f, 0.5f},
    {"Linear.None", Ease::Linear::None, 1.5f, 1.5f},
    {"Quad.In", Ease::Quad::In, 0.5f, 0.25f},
    {"Quad.Out", Ease::Quad::Out, 0.5f, 0.75f},
    {"Quad.InOut", Ease::Quad::InOut, 0.25f, 0.125f},
    {"Quad.InOut", Ease::Quad::InOut, 0.5f, 0.5f},
    {"Quad.InOut", Ease::Quad::InOut, 0.75f, 0.875f},
    {"Cubic.In", Ease::Cubic::In, 0.5f, 0.125f},
    {"Cubic.Out", Ease::Cubic::Out, 0.5f, 0.875f},
    {"Cubic.InOut", Ease::Cubic::InOut, 0.25f, 0.0625f},
    {"Cubic.InOut", Ease::Cubic::InOut, 0.75f, 0.9375f},
    {"Quart.In", Ease::Quart::In, 0.5f, 0.0625f},
    {"Sine.In", Ease::Sine::In, 0.5f, 1.0f - 0.7071068f},
    {"Sine.Out", Ease::Sine::Out, 0.5f, 0.7071068f},
    {"Sine.InOut", Ease::Sine::InOut, 0.25f, 0.5f * (1.0f - 0.7071068f)},
    {"Sine.InOut", Ease::Sine::InOut, 0.5f, 0.5f},
    {"Expo.In", Ease::Expo::In, 0.5f, 0.03125f},
    {"Expo.In", Ease::Expo::In, -0.5f, 0.0f},
    {"Expo.Out", Ease::Expo::Out, 0.5f, 0.96875f},
    {"Expo.Out", Ease::Expo::Out, 1.5f, 1.0f},
    {"Circ.In", Ease::Circ::In, 0.5f, 1.0f - 0.8660254f},
    {"Circ.Out", Ease::Circ::Out, 0.5f, 0.8660254f},
    {"Circ.InOut", Ease::Circ::InOut, 0.25f, 0.5f * (1.0f - 0.8660254f)},
    {"Circ.InOut", Ease::Circ::InOut, 0.75f, 0.5f * (1.0f + 0.8660254f)},
    // 0.25 · (2.70158 · 0.5 − 1.70158).
    {"Back.In", Ease::Back::In, 0.5f, -0.0876975f},
    {"Back.Out", Ease::Back::Out, 0.5f, 1.0876975f},
    // 0.5 · 0.25 · (3.325625 · 0.5 − 2.325625) and its mirror.
    {"Back.InOut", Ease::Back::InOut, 0.25f, -0.0828515625f},
    {"Back.InOut", Ease::Back::InOut, 0.75f, 1.0828515625f},
    {"Back.InOut", Ease::Back::InOut, 0.5f, 0.5f},
    // 2^−2 · sin(0.1 · 2π / 0.4) + 1 = 0.25 · sin(π/2) + 1.
    {"Elastic.Out", Ease::Elastic::Out, 0.2f, 1.25f},
    {"Elastic.Out", Ease::Elastic::Out, 0.4f, 1.0f - 0.0625f},
    {"Elastic.Out", Ease::Elastic::Out, -1.0f, 0.0f},
    {"Elastic.Out", Ease::Elastic::Out, 2.0f, 1.0f},
    {"Bounce.Out", Ease::Bounce::Out, 0.2f, 0.3025f},
    {"Bounce.Out", Ease::Bounce::Out, 0.5f, 0.765625f},
    {"Bounce.Out", Ease::Bounce::Out, 0.8f, 0.94f},
    {"Bounce.Out", Ease::Bounce::Out, 0.95f, 0.98453125f},
    {"PingPong.Linear", Ease::PingPong::Linear, 0.25f, 0.5f},
    {"PingPong.Linear", Ease::PingPong::Linear, 0.75f, 0.5f},
    {"PingPong.Parabola", Ease::PingPong::Parabola, 0.25f, 0.75f},
    {"PingPong.Sine", Ease::PingPong::Sine, 0.25f, 0.5f},
};

TEST(EaseTest, MidValuesMatchTheFormulas) {
    for (const Sample& s : kSamples) {
        // The tolerance covers rounding both in the curves and in the hand-worked decimals, such
        // as 0.7071068.
        EXPECT_NEAR(s.function(s.k), s.expected, 2e-6f) << s.name << " at " << s.k;
    }
}

TEST(EaseTest, BackOutOvershootsJustBefore038) {
    // The curve crosses 1 where 2.70158 * (k - 1) + 1.70158 is 0, at k of about 0.370, so these
    // two samples lie on either side of it.
    EXPECT_LT(Ease::Back::Out(0.36f), 1.0f);
    EXPECT_GT(Ease::Back::Out(0.38f), 1.0f);
    EXPECT_NEAR(Ease::Back::Out(0.5f), 1.0877f, 1e-4f);
}

TEST(EaseTest, BackInOutOvershootsBothWays) {
    // The first half dips below 0 by as much as the second rises above 1, because the halves
    // mirror each other about the point (0.5, 0.5).
    EXPECT_NEAR(Ease::Back::InOut(0.25f), -0.0829f, 1e-4f);
    EXPECT_NEAR(Ease::Back::InOut(0.75f), 1.0829f, 1e-4f);
}

TEST(EaseTest, PingPongParabolaEdges) {
    // Exact comparison works here: 2k - 1 is exactly 0, -1 or 1 for these inputs, and so is its
    // square.
    EXPECT_EQ(Ease::PingPong::Parabola(0.5f), 1.0f);
    EXPECT_EQ(Ease::PingPong::Parabola(0.0f), 0.0f);
    EXPECT_EQ(Ease::PingPong::Parabola(1.0f), 0.0f);
}

TEST(EaseTest, GuardedEndsAreExact) {
    // Compared without tolerance because the guards return constants. The bare formulas would be
    // off by about 0.001 at the ends of the exponential curves and at k = 1 of the elastic one.
    EXPECT_EQ(Ease::Expo::In(0.0f), 0.0f);
    EXPECT_EQ(Ease::Expo::Out(1.0f), 1.0f);
    EXPECT_EQ(Ease::Elastic::Out(0.0f), 0.0f);
    EXPECT_EQ(Ease::Elastic::Out(1.0f), 1.0f);
}

TEST(EaseTest, CurvesAreEasingFunctions) {
    // The curve converts from a function pointer to the general function type, and both sides
    // below run the same code, so their results are equal.
    const EasingFunction f = Ease::Cubic::InOut;
    EXPECT_EQ(f(0.25f), Ease::Cubic::InOut(0.25f));
}

TEST(EaseTest, CombineQuadInTwiceIsQuartic) {
    const EasingFunction f = Ease::Combine({Ease::Quad::In, Ease::Quad::In});
    // The step 0.125 is exact in binary, so the loop adds up without error and includes k = 1,
    // nine values in all.
    for (float k = 0.0f; k <= 1.0f; k += 0.125f) EXPECT_FLOAT_EQ(f(k), k * k * k * k) << k;
}

TEST(EaseTest, CombineAppliesTheFirstGivenFirst) {
    // Quad.In(0.5) = 0.25, then PingPong.Linear(0.25) = 0.5; the other way round gives 1.
    EXPECT_FLOAT_EQ(Ease::Combine({Ease::Quad::In, Ease::PingPong::Linear})(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Ease::Combine({Ease::PingPong::Linear, Ease::Quad::In})(0.5f), 1.0f);
}

TEST(EaseTest, CombineOfNothingIsTheIdentity) {
    const EasingFunction f = Ease::Combine({});
    // Includes values below 0 and above 1 to show that the identity passes them through unchanged.
    for (float k : {-1.0f, 0.0f, 0.3f, 1.0f, 2.5f}) EXPECT_EQ(f(k), k);
}

TEST(EaseTest, CombineTakesAnyCallableAndNests) {
    const EasingFunction half = [](float k) { return k * 0.5f; };
    const EasingFunction inner = Ease::Combine({half, Ease::Quad::In});
    // A combined easing is itself an easing, so it can be a step in another one.
    const EasingFunction outer = Ease::Combine({inner, half});
    // Traced from the inside: 1 is halved to 0.5, squared to 0.25 and halved again to 0.125.
    EXPECT_FLOAT_EQ(outer(1.0f), 0.125f);
    EXPECT_FLOAT_EQ(Ease::Combine({Ease::Linear::None})(0.7f), 0.7f);
}

}  // namespace
}  // namespace VORN::Tween::Easings
