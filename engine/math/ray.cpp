/*
 * Builds rays with normalized directions; a near-zero direction becomes zero, so GetPoint stays at
 * the origin.
 */
#include "engine/math/ray.h"

#include "engine/math/vector3.h"

namespace Smeltry {

Ray::Ray(const glm::vec3& origin, const glm::vec3& direction)
    : origin(origin), direction(Vector3::Normalize(direction)) {}

}  // namespace Smeltry
