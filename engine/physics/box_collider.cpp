#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/physics/bullet_convert.h"

namespace Smeltry {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::abs(size_) * scale * 0.5f;
    auto shape = std::make_unique<btBoxShape>(detail::ToBt(half));
    // Bullet rounds a box's edges by its margin; keep it below the box's smallest half size.
    const float smallest = std::min({half.x, half.y, half.z});
    shape->setMargin(std::min(0.04f, smallest * 0.1f));
    return shape;
}

Collider::ShapeKey BoxCollider::MakeShapeKey(const glm::vec3& scale) const {
    return {1.0f, size_.x * scale.x, size_.y * scale.y, size_.z * scale.z, 0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace Smeltry
