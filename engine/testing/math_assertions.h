/*
 * Both helpers return an AssertionResult, so EXPECT_TRUE on one prints the compared values when it
 * fails.
 */
#pragma once

#include <gtest/gtest.h>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Comparison helpers for the math tests: vectors within a tolerance per component, rotations by
// what they do (q and -q are the same rotation).
namespace Smeltry::Testing {

inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected,
                                          float tolerance = 1e-5f) {
    const glm::vec3 d = actual - expected;
    // The bound is inclusive, and a NaN component fails because its comparison is false.
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                               float tolerance = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and abs
    // makes q and -q agree. The default tolerance allows about 0.0089 radians, or half a degree.
    // Both inputs must have unit length, since only a lower bound is checked.
    const float d = std::abs(glm::dot(actual, expected));
    if (d >= 1.0f - tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(w " << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z
           << ") is not the rotation (w " << expected.w << ", " << expected.x << ", " << expected.y << ", "
           << expected.z << "); |dot| = " << d;
}

}  // namespace Smeltry::Testing
