/*
 * Folds angles in degrees into a single turn; the 180 forms build on the 360 form, so they share
 * its handling of negative angles.
 */
#include "foundation/utils/math_utils.h"

#include <cmath>

namespace VORN::Utils {

float MathUtils::NormalizeAngle360(float degrees) {
    const float wrapped = degrees - std::floor(degrees / 360.0f) * 360.0f;
    // A tiny negative angle rounds up to 360 itself, which is 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float MathUtils::NormalizeAngle180(float degrees) {
    const float wrapped = NormalizeAngle360(degrees);
    // Strictly greater, so 180 stays 180, while 190 becomes −170.
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

glm::vec3 MathUtils::NormalizeAngle180(const glm::vec3& degrees) {
    return {NormalizeAngle180(degrees.x), NormalizeAngle180(degrees.y), NormalizeAngle180(degrees.z)};
}

}  // namespace VORN::Utils
