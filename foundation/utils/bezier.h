#pragma once

#include <glm/vec3.hpp>

namespace Tarsk::Utils {

// Quadratic and cubic Bézier curves: points and first derivatives (tangent directions, scaled by
// the curve's speed).
struct Bezier {
    // t clamped to [0, 1].
    static glm::vec3 GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t);
    static glm::vec3 GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                              const glm::vec3& p3, float t);
    // The quadratic derivative does not clamp t: outside [0, 1] it extrapolates the tangent.
    static glm::vec3 GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                        float t);
    // The cubic derivative clamps t to [0, 1].
    static glm::vec3 GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                        const glm::vec3& p3, float t);
};

}  // namespace Tarsk::Utils
