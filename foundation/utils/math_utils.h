#pragma once

#include <glm/vec3.hpp>

namespace VORN::Utils {

// Angle normalisation and small integer checks.
struct MathUtils {
    // Lowest bit clear; right for negative numbers too (−4 is even, −3 is not).
    static bool IsEven(int value) { return (value & 1) == 0; }
    // a − floor(a / 360) × 360, in [0, 360).
    static float NormalizeAngle360(float degrees);
    // In (−180, 180]: 540 gives 180, −190 gives 170.
    static float NormalizeAngle180(float degrees);
    // NormalizeAngle180 per component, for Euler angles.
    static glm::vec3 NormalizeAngle180(const glm::vec3& degrees);
};

}  // namespace VORN::Utils
