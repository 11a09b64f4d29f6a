/*
 * Checks the vector operations against small cases worked by hand. Exact equality is used mostly
 * where the float arithmetic is exact, and a tolerance where a root, a division or trigonometry
 * can round. The SmoothDamp tests run loops that feed position and velocity back in, because
 * arrival, overshoot and the speed limit show only over many steps.
 */
#include "engine/math/vector3.h"

#include <gtest/gtest.h>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/testing/math_assertions.h"

namespace Smeltry {
namespace {

using Testing::VecNear;

TEST(Vector3Test, DirectionsFollowTheEngineAxes) {
    EXPECT_EQ(Vector3::forward(), glm::vec3(0, 0, 1));
    EXPECT_EQ(Vector3::back(), glm::vec3(0, 0, -1));
    EXPECT_EQ(Vector3::up(), glm::vec3(0, 1, 0));
    EXPECT_EQ(Vector3::down(), glm::vec3(0, -1, 0));
    EXPECT_EQ(Vector3::right(), glm::vec3(1, 0, 0));
    EXPECT_EQ(Vector3::left(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(Vector3::zero(), glm::vec3(0, 0, 0));
    EXPECT_EQ(Vector3::one(), glm::vec3(1, 1, 1));
}

TEST(Vector3Test, CrossFollowsTheLeftHandedFrame) {
    // These three go round the cycle right, up, forward; swapping the arguments of any one would
    // flip its sign.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::Cross(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6)), glm::vec3(-3, 6, -3));
}

TEST(Vector3Test, DotScaleMagnitudeDistance) {
    EXPECT_EQ(Vector3::Dot(glm::vec3(1, 2, 3), glm::vec3(4, -5, 6)), 12.0f);
    EXPECT_EQ(Vector3::Scale(glm::vec3(1, 2, 3), glm::vec3(4, -5, 6)), glm::vec3(4, -10, 18));
    // 4 + 9 + 36 = 49, a perfect square, so the root is exact.
    EXPECT_EQ(Vector3::Magnitude(glm::vec3(2, 3, 6)), 7.0f);
    EXPECT_EQ(Vector3::SqrMagnitude(glm::vec3(2, 3, 6)), 49.0f);
    // The difference is (2, 3, 6) again, so the distance is 7.
    EXPECT_EQ(Vector3::Distance(glm::vec3(1, 1, 1), glm::vec3(3, 4, 7)), 7.0f);
}

TEST(Vector3Test, NormalizeGivesZeroForTinyVectors) {
    EXPECT_TRUE(VecNear(Vector3::Normalize(glm::vec3(3, 0, 4)), glm::vec3(0.6f, 0, 0.8f)));
    EXPECT_EQ(Vector3::Normalize(glm::vec3(0, 0, 0)), Vector3::zero());
    // 1e-6 and the 1e-4 below lie on either side of the 0.00001 cutoff, so the pair brackets it.
    EXPECT_EQ(Vector3::Normalize(glm::vec3(1e-6f, 0, 0)), Vector3::zero());
    EXPECT_TRUE(VecNear(Vector3::Normalize(glm::vec3(1e-4f, 0, 0)), Vector3::right()));
}

TEST(Vector3Test, ClampMagnitude) {
    EXPECT_TRUE(VecNear(Vector3::ClampMagnitude(glm::vec3(6, 0, 8), 5.0f), glm::vec3(3, 0, 4)));
    // A vector of length 0.5 is within the limit and must come back unchanged, hence the exact
    // comparison.
    EXPECT_EQ(Vector3::ClampMagnitude(glm::vec3(0.3f, 0, 0.4f), 5.0f), glm::vec3(0.3f, 0, 0.4f));
}

TEST(Vector3Test, AngleIsUnsignedDegrees) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
    // The dot product is 5 and the product of lengths is the root of 50, so the cosine is about
    // 0.707.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), glm::vec3(0, 5, 5)), 45.0f) << "lengths do not matter";
    EXPECT_EQ(Vector3::Angle(Vector3::forward(), Vector3::forward() * 3.0f), 0.0f);
    // The product of lengths is 0, so the guard answers before the division.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::forward()), 0.0f);
}

TEST(Vector3Test, SignedAngleIsPositiveClockwiseAboutTheAxis) {
    // Seen from above (looking down the up axis is looking along -up), forward to right is a right
    // turn, the positive sense about up in a left-handed frame.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    // Mirroring the turn negates the angle, and so does flipping the axis in the next check.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f);
    // Pitching forward towards down is positive about right.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::down(), Vector3::right()), 90.0f);
    // An axis in the plane of the two gives the positive angle (the sign of zero is +1).
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::forward()), 90.0f);
}

TEST(Vector3Test, LerpClampsAndLerpUnclampedExtrapolates) {
    const glm::vec3 a(0, 0, 0);
    const glm::vec3 b(10, 20, -10);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), glm::vec3(5, 10, -5));
    // Without the clamp, t = 2 would give (20, 40, -20), as LerpUnclamped does below.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), glm::vec3(20, 40, -20));
}

TEST(Vector3Test, MoveTowards) {
    EXPECT_TRUE(
        VecNear(Vector3::MoveTowards(glm::vec3(0, 0, 0), glm::vec3(0, 0, 10), 3.0f), glm::vec3(0, 0, 3)));
    // The distance is 5, so a step of 2.5 stops halfway.
    EXPECT_TRUE(
        VecNear(Vector3::MoveTowards(glm::vec3(0, 0, 0), glm::vec3(3, 0, 4), 2.5f), glm::vec3(1.5f, 0, 2)));
    // The step equals the distance, 25 <= 25 when squared, so the target itself is returned and
    // equality is exact.
    EXPECT_EQ(Vector3::MoveTowards(glm::vec3(0, 0, 0), glm::vec3(3, 0, 4), 5.0f), glm::vec3(3, 0, 4));
    // Already there: the zero distance has to be caught before the direction is divided by it.
    EXPECT_EQ(Vector3::MoveTowards(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3), 0.0f), glm::vec3(1, 2, 3));
}

// With motion along z alone, the whole-vector clamp and the overshoot test reduce to one
// dimension, so both forms should agree at each step. Velocities are compared as well, since an
// error there would surface only in later positions.
TEST(Vector3Test, SmoothDampMatchesTheScalarFormAlongALine) {
    glm::vec3 velocity(0.0f);
    float scalarVelocity = 0.0f;
    glm::vec3 position(0.0f);
    float scalar = 0.0f;
    for (int i = 0; i < 10; ++i) {
        position = Vector3::SmoothDamp(position, glm::vec3(0, 0, 10), velocity, 0.5f, Mathf::Infinity, 0.1f);
        scalar = Mathf::SmoothDamp(scalar, 10.0f, scalarVelocity, 0.5f, Mathf::Infinity, 0.1f);
        EXPECT_TRUE(VecNear(position, glm::vec3(0, 0, scalar)));
        EXPECT_NEAR(velocity.z, scalarVelocity, 1e-4f);
    }
}

TEST(Vector3Test, SmoothDampArrivesWithoutOvershoot) {
    glm::vec3 velocity(0.0f);
    glm::vec3 position(0.0f);
    const glm::vec3 target(3, -4, 12);
    for (int i = 0; i < 1000; ++i) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 72.0f);
        // The target is 13 long (9 + 16 + 144 = 169). This measures progress along the line to it,
        // so passing the target would read above 13.
        ASSERT_LE(Vector3::Dot(position, target) / Vector3::Magnitude(target), 13.0f + 1e-4f);
    }
    // 1000 steps of 1/72 second are nearly 14 seconds, about 70 times the smooth time, so the
    // remaining distance should be negligible.
    EXPECT_TRUE(VecNear(position, target, 1e-4f));
}

TEST(Vector3Test, SmoothDampLimitsTheSpeedOfTheWholeVector) {
    glm::vec3 velocity(0.0f);
    glm::vec3 position(0.0f);
    // Far away with maxSpeed 1: no step can move faster than 1 unit a second for long.
    for (int i = 0; i < 100; ++i) {
        // The offset is clamped to maxSpeed * smoothTime = 0.1, so each step chases a point only
        // 0.1 ahead on the diagonal.
        position = Vector3::SmoothDamp(position, glm::vec3(100, 100, 0), velocity, 0.1f, 1.0f, 0.01f);
    }
    // A limit applied to each axis separately would let the diagonal speed reach about 1.41.
    EXPECT_LE(Vector3::Magnitude(velocity), 1.0f + 1e-4f);
    // The 100 steps of 0.01 add up to one second, so a start from rest covers at most about 1
    // unit.
    EXPECT_LE(Vector3::Magnitude(position), 1.0f + 1e-3f);
}

TEST(Vector3Test, ProjectAndProjectOnPlane) {
    EXPECT_TRUE(VecNear(Vector3::Project(glm::vec3(3, 4, 5), glm::vec3(0, 2, 0)), glm::vec3(0, 4, 0)));
    EXPECT_TRUE(VecNear(Vector3::Project(glm::vec3(1, 1, 0), glm::vec3(1, 0, 0)), glm::vec3(1, 0, 0)));
    EXPECT_EQ(Vector3::Project(glm::vec3(3, 4, 5), Vector3::zero()), Vector3::zero());
    // This and the projection of the same vector above, (0, 4, 0), add up to the original (3, 4,
    // 5).
    EXPECT_TRUE(VecNear(Vector3::ProjectOnPlane(glm::vec3(3, 4, 5), glm::vec3(0, 2, 0)), glm::vec3(3, 0, 5)));
    EXPECT_EQ(Vector3::ProjectOnPlane(glm::vec3(3, 4, 5), Vector3::zero()), glm::vec3(3, 4, 5));
}

TEST(Vector3Test, ReflectMirrorsInThePlane) {
    // The dot product is -1, so twice the normal is added and y goes from -1 to 1.
    EXPECT_EQ(Vector3::Reflect(glm::vec3(1, -1, 0), Vector3::up()), glm::vec3(1, 1, 0));
    // The normal enters the formula twice, so its sign cancels and either side of the plane
    // mirrors alike.
    EXPECT_EQ(Vector3::Reflect(glm::vec3(0, 0, 1), Vector3::back()), glm::vec3(0, 0, -1));
    // A direction lying in the plane has no part along the normal and stays as it is.
    EXPECT_EQ(Vector3::Reflect(glm::vec3(2, 0, 3), Vector3::up()), glm::vec3(2, 0, 3));
}

}  // namespace
}  // namespace Smeltry
