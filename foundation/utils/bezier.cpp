/*
 * Evaluates quadratic and cubic Bézier curves in Bernstein form, blending control points by
 * weights of t and u = 1 - t that sum to 1.
 */
#include "foundation/utils/bezier.h"

#include "engine/math/mathf.h"

namespace Tarsk::Utils {

using Smeltry::Mathf;

// At t = 0.25, u is 0.75 and the weights are 0.5625, 0.375 and 0.0625.
glm::vec3 Bezier::GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t) {
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 Bezier::GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                           float t) {
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 Bezier::GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t) {
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

glm::vec3 Bezier::GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                     const glm::vec3& p3, float t) {
    // Past either end the tangent stays that of the endpoint: 3(p1 - p0) or 3(p3 - p2).
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

}  // namespace Tarsk::Utils
