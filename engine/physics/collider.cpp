/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destruction takes it
 * out, and an input change while it is inside marks it dirty.
 */
#include "engine/physics/collider.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

Collider::Collider() = default;

Collider::~Collider() {
    if (inWorld_) {
        if (auto* world = detail::PhysicsWorld::Current()) world->RemoveCollider(this);
    }
}

void Collider::OnEnable() {
    // Made only when missing, so enabling again can reuse it. The index and pointer let
    // detail::AsCollider get from the Bullet object back to this collider.
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setUserIndex(detail::kColliderObject);
        object_->setUserPointer(this);
        // Collider objects are moved by their transforms, never put to sleep by Bullet.
        object_->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (auto* world = detail::PhysicsWorld::Current()) world->AddCollider(this);
}

void Collider::OnDisable() {
    if (auto* world = detail::PhysicsWorld::Current()) world->RemoveCollider(this);
}

void Collider::InputsChanged() {
    if (!inWorld_) return;
    if (auto* world = detail::PhysicsWorld::Current()) world->MarkDirty(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (GetTrellin() == nullptr) return nullptr;
    return GetTrellin()->GetComponentInParent<Rigidbody>();
}

// Reads the shape at the Bullet object's present transform without syncing first. Corners (0, -1,
// -1) and (4, 1, 1) give centre (2, 0, 0) and extents (2, 1, 1).
Bounds Collider::bounds() const {
    if (!inWorld_ || !shape_ || !object_) return {};
    btVector3 lo;
    btVector3 hi;
    shape_->getAabb(object_->getWorldTransform(), lo, hi);
    const glm::vec3 min = detail::ToGlm(lo);
    const glm::vec3 max = detail::ToGlm(hi);
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

}  // namespace Smeltry
