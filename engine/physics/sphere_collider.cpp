/*
 * Builds a Bullet sphere and its key from the same scaled radius, so the two agree on size.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_convert.h"

namespace Smeltry {

namespace {
float ScaledRadius(float radius, const glm::vec3& scale) {
    // A radius of -0.5 at scale (1, 3, 2) gives 1.5.
    return std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius_, scale));
}

Collider::ShapeKey SphereCollider::MakeShapeKey(const glm::vec3& scale) const {
    return {2.0f, ScaledRadius(radius_, scale), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace Smeltry
