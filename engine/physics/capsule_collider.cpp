/*
 * Turns a capsule's radius, height and axis into a Bullet shape. BuildShape and MakeShapeKey both
 * go through Scaled with the same clamped axis, so the key follows the sizes the shape is built
 * from.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/exceptions.h"
#include "engine/physics/bullet_convert.h"

namespace Smeltry {

namespace {

struct CapsuleSize {
    float radius;
    float cylinder;  // the straight part between the caps
};

// Bullet takes the straight part, not the whole height, so both caps come off. Radius 0.5, height
// 2, axis 1 and scale (1, 3, 2) give r = 0.5 * 2 = 1, h = 6 and a cylinder of 4.
CapsuleSize Scaled(float radius, float height, int axis, const glm::vec3& scale) {
    const float along = scale[axis];
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::fabs(radius) * across;
    const float h = std::fabs(height) * along;
    return {r, std::max(0.0f, h - 2.0f * r)};
}

}  // namespace

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) throw ArgumentOutOfRangeException("direction");
    direction_ = axis;
    InputsChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    // Describe also exposes direction_ as a field, so the range check in SetDirection may not have
    // seen it.
    const int axis = std::clamp(direction_, 0, 2);
    const CapsuleSize s = Scaled(radius_, height_, axis, scale);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, s.cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, s.cylinder);
    return std::make_unique<btCapsuleShape>(s.radius, s.cylinder);
}

Collider::ShapeKey CapsuleCollider::MakeShapeKey(const glm::vec3& scale) const {
    const int axis = std::clamp(direction_, 0, 2);
    const CapsuleSize s = Scaled(radius_, height_, axis, scale);
    return {3.0f, s.radius, s.cylinder, static_cast<float>(axis), 0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace Smeltry
