/*
 * Checks curve points and tangents against values worked out by hand, at the ends, in the middle
 * and outside [0, 1], where clamping and extrapolation differ.
 */
#include "foundation/utils/bezier.h"

#include <gtest/gtest.h>

#include "engine/testing/math_assertions.h"

namespace Tarsk::Utils {
namespace {

using Smeltry::Testing::VecNear;

const glm::vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 2};

TEST(BezierTest, QuadraticPointsAndTangent) {
    EXPECT_TRUE(VecNear(Bezier::GetPoint(p0, p1, p2, 0.0f), p0));
    EXPECT_TRUE(VecNear(Bezier::GetPoint(p0, p1, p2, 1.0f), p2));
    // 0.25·p0 + 0.5·p1 + 0.25·p2
    EXPECT_TRUE(VecNear(Bezier::GetPoint(p0, p1, p2, 0.5f), {1.25f, 1.5f, 0.0f}));
    // Out-of-range t must land on the nearer endpoint.
    EXPECT_TRUE(VecNear(Bezier::GetPoint(p0, p1, p2, -1.0f), p0));
    EXPECT_TRUE(VecNear(Bezier::GetPoint(p0, p1, p2, 2.0f), p2));
    // At 0.5 both factors are 1, so the tangent is p2 - p0 = (3, 2, 0).
    EXPECT_TRUE(VecNear(Bezier::GetFirstDerivative(p0, p1, p2, 0.5f), {3.0f, 2.0f, 0.0f}));
    // The quadratic tangent is not clamped: at 1.5 it extrapolates, 2·(−0.5)(p1−p0) + 3(p2−p1).
    EXPECT_TRUE(VecNear(Bezier::GetFirstDerivative(p0, p1, p2, 1.5f), {5.0f, -2.0f, 0.0f}));
}

TEST(BezierTest, CubicPointsAndClampedTangent) {
    EXPECT_TRUE(VecNear(Bezier::GetPoint(p0, p1, p2, p3, 0.0f), p0));
    EXPECT_TRUE(VecNear(Bezier::GetPoint(p0, p1, p2, p3, 1.0f), p3));
    // (p0 + 3p1 + 3p2 + p3) / 8
    EXPECT_TRUE(VecNear(Bezier::GetPoint(p0, p1, p2, p3, 0.5f), {2.0f, 1.5f, 0.25f}));
    EXPECT_TRUE(VecNear(Bezier::GetPoint(p0, p1, p2, p3, 3.0f), p3));
    // Equals (3, -6, 6); t = 1.5 must give the same as t = 1.
    const glm::vec3 endTangent = 3.0f * (p3 - p2);
    EXPECT_TRUE(VecNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 1.0f), endTangent));
    EXPECT_TRUE(VecNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 1.5f), endTangent));
    EXPECT_TRUE(VecNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, -2.0f), 3.0f * (p1 - p0)));
}

}  // namespace
}  // namespace Tarsk::Utils
