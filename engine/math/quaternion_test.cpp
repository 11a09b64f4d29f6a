/*
 * Checks the quaternion functions mostly by effect: a rotation is applied to a direction and the
 * result compared, or two rotations are compared as rotations instead of component by component.
 * Euler serves as the reference value in many tests, so the early tests tie it to plain vectors
 * and to AngleAxis first; if those fail, later failures may only be echoes. EXPECT_EQ on whole
 * quaternions is kept for paths that return a stored or given value untouched. No state is shared
 * between tests.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/testing/math_assertions.h"

namespace Smeltry {
namespace {

using Testing::SameRotation;
using Testing::VecNear;

// Gives the other quaternion for the same rotation. Negation flips the sign of every dot product,
// which drives the interpolations into their short-way branch and tests that Angle ignores the
// sign. The constructor takes w first.
glm::quat Negated(const glm::quat& q) {
    return {-q.w, -q.x, -q.y, -q.z};
}

TEST(QuaternionTest, IdentityLeavesVectorsAlone) {
    EXPECT_EQ(Quaternion::identity() * glm::vec3(1, 2, 3), glm::vec3(1, 2, 3));
    EXPECT_EQ(Quaternion::identity().w, 1.0f);
}

TEST(QuaternionTest, AngleAxisTurnsClockwiseLookingAlongTheAxis) {
    // Positive quarter turns follow one cycle: forward to right about up, up to forward about
    // right (hence forward to down), and right to up about forward.
    EXPECT_TRUE(VecNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(VecNear(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(VecNear(Quaternion::AngleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up()));
    EXPECT_TRUE(VecNear(Quaternion::AngleAxis(-90, Vector3::up()) * Vector3::forward(), Vector3::left()));
    // An axis used at length 5 would scale the sine part but not the cosine, giving a different
    // angle.
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(90, glm::vec3(0, 5, 0)), Quaternion::AngleAxis(90, Vector3::up())))
        << "the axis is normalised";
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, EulerSingleAxes) {
    EXPECT_TRUE(VecNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(VecNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(VecNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
    // Components of a 90° yaw: (cos 45°, 0, sin 45°, 0).
    const glm::quat yaw = Quaternion::Euler(0, 90, 0);
    // Checking components pins the sign of the quaternion as well, which a comparison of rotations
    // need not do.
    EXPECT_NEAR(yaw.w, 0.70710678f, 1e-6f);
    EXPECT_NEAR(yaw.x, 0.0f, 1e-6f);
    EXPECT_NEAR(yaw.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(yaw.z, 0.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(glm::vec3(0, 90, 0)), yaw));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // X before Y: right stays right under the pitch, then the yaw takes it to back. (Y first would
    // give up.)
    EXPECT_TRUE(VecNear(Quaternion::Euler(90, 90, 0) * Vector3::right(), Vector3::back()));
    // Z before X: the roll takes right to up, then the pitch takes up to forward. (X first would
    // give up.)
    EXPECT_TRUE(VecNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward()));
    // Three different nonzero angles make a swapped order visible. The rightmost factor acts
    // first, so Z stands last in the product.
    EXPECT_TRUE(
        SameRotation(Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(20, Vector3::up()) *
                                                        Quaternion::AngleAxis(10, Vector3::right()) *
                                                        Quaternion::AngleAxis(30, Vector3::forward())));
}

TEST(QuaternionTest, EulerAnglesGivesDegreesInZeroTo360) {
    struct Case {
        glm::vec3 in, expected;
    };
    // Pitches stay within 90 degrees of level because EulerAngles takes cos x from a square root,
    // which is never negative. A pitch of 120 would come back as pitch 60 with yaw and roll both
    // 180: the same rotation, but not the same numbers.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, 90, 0}, {0, 90, 0}},           {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},   {{0, -90, 0}, {0, 270, 0}},         {{0, 0, -45}, {0, 0, 315}},
        {{10, 370, 0}, {10, 10, 0}},  {{-45, 200, 100}, {315, 200, 100}}, {{90, 30, 0}, {90, 30, 0}},
        {{-90, 30, 0}, {270, 30, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 e = Quaternion::EulerAngles(Quaternion::Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            // Comparing through DeltaAngle lets 359.999 count as close to 0. It would accept 360
            // as well, so the half-open range is checked separately below.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f)
                << "(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << i << " gave " << e[i];
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

// Compares rotations, not angles, since pitches beyond 90 degrees return as a different triple.
// The steps give 9 * 7 * 5 = 315 combinations, and x = -90 and 90 take the gimbal lock branch.
TEST(QuaternionTest, EulerAnglesRoundTripsEveryRotation) {
    for (float x = -180; x <= 180; x += 45) {
        for (float y = -180; y <= 180; y += 60) {
            for (float z = -180; z <= 180; z += 75) {
                const glm::quat q = Quaternion::Euler(x, y, z);
                EXPECT_TRUE(SameRotation(Quaternion::Euler(Quaternion::EulerAngles(q)), q, 1e-5f))
                    << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(QuaternionTest, EulerAnglesInGimbalLockPutsTheTurnInY) {
    // Looking straight down, yaw and roll share an axis; the pair (y 30, z 20) is the same rotation
    // as y 10 alone.
    const glm::vec3 e = Quaternion::EulerAngles(Quaternion::Euler(90, 30, 20));
    // Here the forward column has almost no x or z part to read a yaw from, so y comes from the
    // right column, (cos 10°, 0, -sin 10°).
    EXPECT_NEAR(e.x, 90.0f, 1e-2f);
    EXPECT_NEAR(e.y, 10.0f, 1e-2f);
    EXPECT_NEAR(e.z, 0.0f, 1e-2f);
}

TEST(QuaternionTest, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(glm::vec3(0, -1, 1)), Quaternion::Euler(45, 0, 0)))
        << "looking down is a positive pitch";
    // With up along +X, the rotation must carry +Y to +X. A positive roll takes right to up, so
    // this one is negative.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::Euler(0, 0, -90)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right() * 7.0f), Quaternion::Euler(0, 90, 0)))
        << "the length of forward does not matter";
}

TEST(QuaternionTest, LookRotationBuildsTheLeftHandedBasis) {
    const glm::vec3 f(1, 2, 3);
    // This up is not perpendicular to f (their dot product is 2.2), so LookRotation has to rebuild
    // it from forward and right.
    const glm::vec3 up(0.2f, 1, 0);
    const glm::quat q = Quaternion::LookRotation(f, up);
    EXPECT_TRUE(VecNear(q * Vector3::forward(), Vector3::Normalize(f)));
    EXPECT_TRUE(VecNear(q * Vector3::right(), Vector3::Normalize(Vector3::Cross(up, f))));
    const glm::vec3 newUp = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(newUp, f), 0.0f, 1e-5f);
    // Perpendicular to forward still leaves two choices within the plane of up and forward; the
    // positive dot product rules out the upside-down one.
    EXPECT_GT(Vector3::Dot(newUp, up), 0.0f);
    // Up is the projection of the wanted up onto the plane perpendicular to forward.
    EXPECT_TRUE(VecNear(newUp, Vector3::Normalize(Vector3::ProjectOnPlane(up, f))));
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Forward parallel to up: the shortest turn from +Z.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0)));
    // The cross product of up and forward is zero here, so no right axis exists and LookRotation
    // hands over to FromToRotation.
    EXPECT_TRUE(VecNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

TEST(QuaternionTest, FromToRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(glm::vec3(2, 0, 0), glm::vec3(0, 0, 5)),
                             Quaternion::Euler(0, -90, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::up(), Vector3::up()), Quaternion::identity()));
    // Opposite directions have many half turns between them, so only the moved vector is checked,
    // not which axis was picked.
    EXPECT_TRUE(VecNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(),
                        Vector3::back()));
    // Starting from right makes the first axis candidate, right × from, zero, which exercises the
    // fallback to up × from.
    EXPECT_TRUE(VecNear(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(),
                        Vector3::left()));
    const glm::vec3 a(1, -2, 0.5f);
    const glm::vec3 b(-3, 1, 4);
    EXPECT_TRUE(VecNear(Quaternion::FromToRotation(a, b) * Vector3::Normalize(a), Vector3::Normalize(b)));
    // A rotation with an added twist about b would also take a to b, but would turn further than
    // the angle between them.
    EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::FromToRotation(a, b)),
                    Vector3::Angle(a, b))
        << "the shortest turn";
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), b), Quaternion::identity());
}

TEST(QuaternionTest, Angle) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // A yaw of 270 has w = cos 135°, so the dot product with identity is negative; its absolute
    // value gives the 90 degrees the other way.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 100, 0)), 70.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(180, 0, 0)), 180.0f, 1e-3f);
    const glm::quat q = Quaternion::Euler(10, 20, 30);
    // Exactly 0 is expected because Angle returns 0 once the dot product is within 0.000001 of 1,
    // instead of passing rounding noise to acos.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    EXPECT_EQ(Quaternion::Angle(q, Negated(q)), 0.0f) << "q and -q are the same rotation";
}

TEST(QuaternionTest, SlerpClampsAndTakesTheShortWay) {
    const glm::quat a = Quaternion::identity();
    const glm::quat b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    // The dot product with identity is about -0.707, so the target is negated back first. Without
    // that, the halfway point would lie on the long way round, at a yaw of -135.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Negated(b), 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)));
}

TEST(QuaternionTest, SlerpUnclampedExtrapolates) {
    const glm::quat b = Quaternion::Euler(0, 90, 0);
    // The quaternions are 45° apart, so at t = 2 the weights are sin(-45°) / sin 45° = -1 and sin
    // 90° / sin 45° = 1.414. That gives w = 0 and y = 1, a half turn.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), b, 2.0f),
                             Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), b, -0.5f),
                             Quaternion::Euler(0, -45, 0)));
}

TEST(QuaternionTest, LerpIsNormalisedAndTakesTheShortWay) {
    const glm::quat a = Quaternion::identity();
    const glm::quat b = Quaternion::Euler(0, 90, 0);
    const glm::quat mid = Quaternion::Lerp(a, b, 0.5f);
    // The plain average of the two has length cos 22.5°, about 0.924, so this fails if the result
    // is not normalised.
    EXPECT_NEAR(glm::length(mid), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::Euler(0, 45, 0))) << "symmetric: the midpoint matches slerp";
    // At 0.25: normalise(0.75·(1, 0, 0, 0) + 0.25·(cos 45°, 0, sin 45°, 0)) = a turn of
    // 2·atan(0.1767767 / 0.9267767) = 21.5988°, a little short of slerp's 22.5°.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.25f)), 21.5988f, 2e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, Negated(b), 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));
}

TEST(QuaternionTest, RotateTowards) {
    const glm::quat a = Quaternion::identity();
    const glm::quat b = Quaternion::Euler(0, 90, 0);
    // The angle between them is 90, so this is a slerp at t = 30 / 90.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0)));
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200.0f), b) << "arrives exactly";
    // With no angle left, `to` is returned before the division by the angle is reached.
    EXPECT_EQ(Quaternion::RotateTowards(b, b, 5.0f), b);
}

TEST(QuaternionTest, InverseUndoes) {
    const glm::quat q = Quaternion::Euler(0, 90, 0);
    // The yaw takes forward to right, so its inverse must take right back to forward.
    EXPECT_TRUE(VecNear(Quaternion::Inverse(q) * Vector3::right(), Vector3::forward()));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity()));
}

}  // namespace
}  // namespace Smeltry
