#pragma once

// Conversions between the engine's glm values and Bullet's. Both use the same axes and the same
// quaternion meaning, so these only move numbers. Include from .cpp files only.
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Smeltry::detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// What a Bullet object's user pointer names.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

}  // namespace Smeltry::detail

namespace Smeltry {
class Collider;
class Rigidbody;
}  // namespace Smeltry

namespace Smeltry::detail {

// The component a Bullet object stands for, or null when it stands for the other kind.
inline Collider* AsCollider(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
inline Rigidbody* AsBody(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

}  // namespace Smeltry::detail
