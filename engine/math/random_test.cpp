/*
 * Tests the shared random generator in three ways: exact sequences for given seeds, bounds on what
 * each draw may return, and statistics over thousands of draws. The generator is static state that
 * outlives a test, so tests that depend on drawn values seed it first. With a fixed seed the
 * statistical checks give the same result on every run, and their tolerances matter mainly when
 * the algorithm or a seed changes.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Smeltry {
namespace {

// Reseeds before drawing, so the result depends on the seed alone and not on earlier calls. The
// shared generator is left `count` steps past that seed.
std::vector<std::uint32_t> Draw(std::uint32_t seed, int count) {
    Random::InitState(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::NextUInt());
    return out;
}

TEST(RandomTest, ASeedGivesTheSameSequenceEverywhere) {
    // Pinned: worked out by an independent implementation of SplitMix64 seeding and xorshift128.
    // A change here changes every seeded run of the game.
    EXPECT_EQ(Draw(0, 5),
              (std::vector<std::uint32_t>{4221392575u, 471550101u, 1994856487u, 3703984991u, 3456093910u}));
    EXPECT_EQ(Draw(42, 5),
              (std::vector<std::uint32_t>{1543815037u, 1481044185u, 3710778427u, 2324458198u, 4077573037u}));
    // The largest 32-bit seed, which is widened to 64 bits before SplitMix64 mixes it.
    EXPECT_EQ(Draw(0xFFFFFFFFu, 3), (std::vector<std::uint32_t>{1123823968u, 3093986998u, 2913126268u}));
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
    Random::InitState(7);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(-3.0f, 3.0f));
    Random::InitState(7);
    // Exact float equality is right here: the same state goes through the same arithmetic.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(-3.0f, 3.0f), first[static_cast<std::size_t>(i)]);
}

// Guards the seed expansion. Small seeds differ in only a bit or two, and the mixing has to spread
// that over all four state words.
TEST(RandomTest, NearbySeedsGiveDifferentSequences) {
    EXPECT_NE(Draw(1, 4), Draw(2, 4));
    EXPECT_NE(Draw(0, 4), Draw(1, 4));
}

TEST(RandomTest, ValueIsInZeroToOneInclusive) {
    Random::InitState(1);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

// Landing exactly on an end is too rare to wait for, so the loop checks only that nothing falls
// outside, with the arguments in either order.
TEST(RandomTest, FloatRangeIncludesBothEnds) {
    // value() is k / (2^24 − 1) for a 24-bit k, so both ends are reachable; the blend lands on
    // them exactly.
    Random::InitState(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Range(2.0f, 5.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
        const float reversed = Random::Range(5.0f, 2.0f);
        ASSERT_GE(reversed, 2.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    // With equal ends the blend could still round away from 4; the final clamp to [4, 4] makes the
    // result exact.
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, IntRangeExcludesMax) {
    Random::InitState(5);
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        // The two asserts above must come first, since they keep this index within 0 to 3.
        ++counts[static_cast<std::size_t>(v - 3)];
    }
    // The standard deviation is about 27 here, so 850 lies more than five deviations below 1000.
    for (int c : counts) EXPECT_GT(c, 850) << "each of 3, 4, 5, 6 comes up about 1000 times";
    // A span of 1 leaves the high half of the product at 0, so every draw maps to min.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(0, 1), 0);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(-2, 1);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 1);
    }
}

// These calls return before drawing, so no seed is needed. The result is the first argument, not
// the smaller one: Range(5, 2) is 5.
TEST(RandomTest, IntRangeIsMinWhenMaxIsNotAbove) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-1, -10), -1);
}

// The span is 2^32 - 1, which overflows an int but fits the unsigned 32 bits it is narrowed to
// after a 64-bit subtraction.
TEST(RandomTest, IntRangeCoversTheWholeIntSpan) {
    Random::InitState(11);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, ValueLooksUniform) {
    Random::InitState(9);
    constexpr int kSamples = 20000;
    std::array<int, 10> buckets{};
    double sum = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        const float v = Random::value();
        sum += v;
        // value() can be exactly 1, which would index bucket 10; the min folds it into the last
        // bucket.
        ++buckets[static_cast<std::size_t>(std::min(9, static_cast<int>(v * 10.0f)))];
    }
    // The mean of 20000 uniform draws has a standard deviation of about 0.002, so 0.01 is nearly
    // five of them.
    EXPECT_NEAR(sum / kSamples, 0.5, 0.01);
    // Expected 2000 a bucket with a standard deviation of about 42; 200 is far outside chance.
    for (int b : buckets) EXPECT_NEAR(b, 2000, 200);
}

TEST(RandomTest, InsideUnitCircleFillsTheDisc) {
    Random::InitState(13);
    constexpr int kSamples = 10000;
    int innerHalf = 0;
    glm::vec2 sum(0.0f);
    for (int i = 0; i < kSamples; ++i) {
        const glm::vec2 p = Random::insideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
        // Squared lengths are compared, so 0.25 means a radius of 1/2. Using value() directly as
        // the radius would put about half the points here.
        if (p.x * p.x + p.y * p.y <= 0.25f) ++innerHalf;
        sum += p;
    }
    // Uniform over area: radius under 1/2 holds a quarter of the points.
    EXPECT_NEAR(innerHalf / static_cast<double>(kSamples), 0.25, 0.02);
    EXPECT_NEAR(sum.x / kSamples, 0.0, 0.02);
    EXPECT_NEAR(sum.y / kSamples, 0.0, 0.02);
}

TEST(RandomTest, OnUnitSphereGivesUnitDirectionsAllRound) {
    Random::InitState(17);
    constexpr int kSamples = 10000;
    glm::vec3 sum(0.0f);
    int upperHalf = 0;
    for (int i = 0; i < kSamples; ++i) {
        const glm::vec3 d = Random::onUnitSphere();
        ASSERT_NEAR(Vector3::Magnitude(d), 1.0f, 1e-5f);
        sum += d;
        // The draw picks z directly, so testing y exercises the angle and the ring radius instead.
        if (d.y > 0.0f) ++upperHalf;
    }
    // The mean of 10000 independent directions is typically about 0.01 long; a lean to one side
    // would make it longer.
    EXPECT_TRUE(Vector3::Magnitude(sum / static_cast<float>(kSamples)) < 0.03f);
    EXPECT_NEAR(upperHalf / static_cast<double>(kSamples), 0.5, 0.02);
}

TEST(RandomTest, InsideUnitSphereFillsTheBall) {
    Random::InitState(19);
    constexpr int kSamples = 10000;
    int innerHalf = 0;
    for (int i = 0; i < kSamples; ++i) {
        const glm::vec3 p = Random::insideUnitSphere();
        ASSERT_LE(Vector3::Magnitude(p), 1.0f + 1e-5f);
        if (Vector3::Magnitude(p) <= 0.5f) ++innerHalf;
    }
    // Uniform over volume: radius under 1/2 holds an eighth of the points.
    EXPECT_NEAR(innerHalf / static_cast<double>(kSamples), 0.125, 0.015);
}

TEST(RandomTest, RotationIsUnitAndPointsForwardAnywhere) {
    Random::InitState(23);
    constexpr int kSamples = 5000;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < kSamples; ++i) {
        const glm::quat q = Random::rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // A uniform rotation carries a fixed vector to a uniform direction, so the sum should
        // nearly cancel. Roll about forward does not show in this check.
        sum += q * Vector3::forward();
    }
    EXPECT_TRUE(Vector3::Magnitude(sum / static_cast<float>(kSamples)) < 0.04f);
}

}  // namespace
}  // namespace Smeltry
