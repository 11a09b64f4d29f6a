#pragma once

#include <glm/vec3.hpp>

namespace Smeltry {

// A half-line from `origin` along `direction` (unit length when made through the constructor).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& origin, const glm::vec3& direction);
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Smeltry
