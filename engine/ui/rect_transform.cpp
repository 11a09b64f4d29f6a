/*
 * Places the layout rectangle in the world through its Transform and turns rays and world points
 * back into its local units. The ray test takes its plane from the world corners, so parent
 * rotation and scale count.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/transform.h"

namespace Smeltry {

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const LocalRect r = rect();
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    const auto world = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {world(r.xMin(), r.yMin()), world(r.xMin(), r.yMax()), world(r.xMax(), r.yMax()),
            world(r.xMax(), r.yMin())};
}

bool RectTransform::RaycastPlane(const glm::vec3& origin, const glm::vec3& direction, glm::vec2& localPoint,
                                 float& distance) const {
    const auto corners = GetWorldCorners();
    // Up edge cross right edge: an unturned w by h rectangle gives (0, 0, -w*h), so a zero length
    // means no area. The sign cancels out in t.
    const glm::vec3 normal = glm::cross(corners[1] - corners[0], corners[3] - corners[0]);
    const float normalLength = glm::length(normal);
    const float directionLength = glm::length(direction);
    if (normalLength <= 0.0f || directionLength <= 0.0f || !std::isfinite(normalLength)) return false;
    const glm::vec3 n = normal / normalLength;
    const glm::vec3 d = direction / directionLength;
    const float denominator = glm::dot(n, d);
    if (std::abs(denominator) < 1e-6f) return false;
    const float t = glm::dot(corners[0] - origin, n) / denominator;
    // Written as a negation so that a NaN distance is refused along with a plane behind the
    // origin.
    if (!(t >= 0.0f)) return false;
    distance = t;
    localPoint = WorldToLocalPoint(origin + d * t);
    return true;
}

glm::vec2 RectTransform::WorldToLocalPoint(const glm::vec3& world) const {
    const glm::vec3 local = GetTransform()->InverseTransformPoint(world);
    return {local.x, local.y};
}

}  // namespace Smeltry
