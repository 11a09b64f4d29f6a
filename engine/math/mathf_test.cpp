/*
 * Pins the scalar helpers to results worked out by hand. Each test stands alone, calling the
 * static functions directly with no fixture or shared state. EXPECT_EQ is used where the float
 * arithmetic should land exactly, EXPECT_FLOAT_EQ or EXPECT_NEAR where rounding may show. The
 * spring tests own the velocity they pass in and give an explicit time step, so no result depends
 * on the engine clock.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>
#include <climits>
#include <cmath>

namespace Smeltry {
namespace {

TEST(MathfTest, ConstantsAreTheFloatValues) {
    EXPECT_EQ(Mathf::PI, 3.14159274f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.2957795f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest denormal lies midway between it and zero, and round-to-even picks zero.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f) << "the smallest positive float";
}

TEST(MathfTest, ClampAndClamp01) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 3.0f), 1.5f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

TEST(MathfTest, LerpClampsAndLerpUnclampedExtrapolates) {
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
}

TEST(MathfTest, InverseLerp) {
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // A reversed range works because both differences change sign: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f) << "an empty range gives 0, not NaN";
    // Without the a != b guard this would be 4 / 0, an infinity that clamps to 1.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 9.0f), 0.0f);
}

TEST(MathfTest, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // Sign(0) is 1, so without the early return at zero distance this would step away to 13.
    EXPECT_EQ(Mathf::MoveTowards(10.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // Exactly half a turn comes out as +180 from either side: 0 to -180 wraps to 180, and only
    // values above 180 have 360 subtracted. For 10 to 350 the wrapped difference is 340, which
    // becomes -20.
    const Case cases[] = {
        {0, 90, 90},    {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {0, -180, 180}, {720, 45, 45}, {0, 540, 180}, {-30, 30, 60},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, MoveTowardsAngleTakesTheShortWay) {
    // The target is first rewritten as current + delta, here 350 + 20 = 370, so the plain
    // MoveTowards goes up through 360 instead of down to 10.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f) << "within reach it lands on the target";
}

TEST(MathfTest, LerpAngleTakesTheShortWay) {
    // The result is not wrapped: 350 + 20 * 0.5 stays 360 and does not become 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 0.5f), 45.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
}

TEST(MathfTest, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2.0f), 1.5f) << "negative values wrap from the top";
    EXPECT_FLOAT_EQ(Mathf::Repeat(4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(0.5f, 2.0f), 0.5f);
    // PingPong repeats over twice the length and folds the upper half back: 2.5 stays 2.5 within
    // [0, 4], then 2 - |2.5 - 2| = 1.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
}

TEST(MathfTest, SignIsOneForZero) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, SmoothStep) {
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // 3t² − 2t³ at 0.25 = 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    // The cubic runs away outside [0, 1]; with t = 3 left unclamped it would give -27, and a
    // result of -270.
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, SmoothDampOneStepByHand) {
    // smoothTime 1, dt 0.5: ω = 2, x = 1, decay = 1 / (1 + 1 + 0.48 + 0.235) = 1 / 2.715.
    // change = 0 − 10 = −10, temp = (0 + 2·−10)·0.5 = −10,
    // velocity = (0 − 2·−10)·decay = 20 / 2.715, output = 10 + (−10 − 10)·decay = 10 − 20 / 2.715.
    float velocity = 0.0f;
    const float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.5f);
    EXPECT_NEAR(out, 10.0f - 20.0f / 2.715f, 1e-5f);
    EXPECT_NEAR(velocity, 20.0f / 2.715f, 1e-5f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float velocity = 0.0f;
    float x = 0.0f;
    // 600 steps of 1/72 s cover about 8.3 s, nearly 28 smoothing times. The same velocity variable
    // must be passed on each step, since it holds the spring's state.
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 72.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-4f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
    float velocity = 0.0f;
    // maxSpeed 1 and smoothTime 1 limit the change considered to 1: the first step moves as if
    // the target were 1 away.
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 1.0f, 0.5f);
    // A fresh velocity is needed because the first call has already written its own; both calls
    // must start from rest to be comparable.
    float v2 = 0.0f;
    const float reference = Mathf::SmoothDamp(0.0f, 1.0f, v2, 1.0f, Mathf::Infinity, 0.5f);
    EXPECT_FLOAT_EQ(limited, reference);
}

TEST(MathfTest, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f)) << "the tolerance is relative";
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The relative part, 0.000001 * 1e-40, is too small for a float, so the floor of about 1.1e-44
    // decides.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f)) << "near zero the floor is 8 denormal steps";
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 7.0f));
}

TEST(MathfTest, RoundingHelpersOnHalves) {
    struct Case {
        float x, halfToEven, halfAway;
    };
    // Negative halves go through floor too: -2.5 has floor -3, which is odd, so it moves up to -2.
    // 8388607.5 is the largest float with a fractional part, the last value where a half can
    // occur.
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f},
        {1.5f, 2.0f, 2.0f},
        {2.5f, 2.0f, 3.0f},
        {-0.5f, -0.0f, -1.0f},
        {-1.5f, -2.0f, -2.0f},
        {-2.5f, -2.0f, -3.0f},
        {3.5f, 4.0f, 4.0f},
        {0.4f, 0.0f, 0.0f},
        {0.6f, 1.0f, 1.0f},
        {-0.6f, -1.0f, -1.0f},
        {2.0f, 2.0f, 2.0f},
        {1e9f, 1e9f, 1e9f},
        {8388607.5f, 8388608.0f, 8388608.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundHalfToEven(c.x), c.halfToEven) << c.x;
        EXPECT_EQ(Mathf::RoundHalfAwayFromZero(c.x), c.halfAway) << c.x;
        EXPECT_EQ(Mathf::RoundToIntHalfToEven(c.x), static_cast<int>(c.halfToEven)) << c.x;
        EXPECT_EQ(Mathf::RoundToIntHalfAwayFromZero(c.x), static_cast<int>(c.halfAway)) << c.x;
    }
    // The table cannot catch a lost sign, because -0 and 0 compare equal.
    EXPECT_TRUE(std::signbit(Mathf::RoundHalfToEven(-0.5f))) << "-0.5 rounds to -0";
}

TEST(MathfTest, FloorAndCeilToInt) {
    EXPECT_EQ(Mathf::FloorToInt(1.7f), 1);
    // A bare cast to int truncates towards zero and would give -1 here.
    EXPECT_EQ(Mathf::FloorToInt(-1.2f), -2);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-1.7f), -1);
    EXPECT_EQ(Mathf::FloorToInt(3.0f), 3);
}

TEST(MathfTest, IntegerConversionsSaturate) {
    // Casting a float outside int's range is undefined behaviour, so the limits have to be tested
    // before the cast.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
    // NaN passes through the rounding step unchanged and becomes 0 only in the integer conversion.
    EXPECT_EQ(Mathf::RoundToIntHalfToEven(std::nanf("")), 0);
}

}  // namespace
}  // namespace Smeltry
