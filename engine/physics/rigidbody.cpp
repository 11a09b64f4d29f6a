/*
 * Wraps a Bullet body as a component and translates the engine's forces, velocities and settings
 * into Bullet's terms. Setters store a value in a field, and Settle has the world pass it on to
 * Bullet; the force and velocity methods settle first so that they act on current settings.
 * Enabling and disabling add the body to the current world and take it out, and forces are dropped
 * while it is outside. Kinematic bodies ignore forces and velocities. The pose comes from Bullet
 * while poseValid_ holds, and from the transform otherwise.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/object/exceptions.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/transform.h"

namespace Smeltry {

using detail::ToBt;
using detail::ToGlm;

Rigidbody::Rigidbody() {
    // A body is made as its scene loads, but its colliders join it when they are first enabled,
    // often in the middle of play (a zombie that wakes): their places are there from the start.
    parts_.reserve(kPartsReserved);
    compound_ = std::make_unique<btCompoundShape>();
    // Zero inertia means Bullet cannot turn the body yet; ApplyMassAndFlags supplies the real
    // value. There is no motion state, so poses are read from the body and written to it directly.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(0, 0, 0));
    info.m_linearDamping = 0.0f;  // drag is applied by the world in the engine's own terms
    info.m_angularDamping = 0.0f;
    // Bullet keeps a raw pointer to the compound shape. Members are destroyed in reverse order, so
    // body_ goes before compound_ and the pointer stays valid.
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(detail::kBodyObject);
    body_->setUserPointer(this);
}

Rigidbody::~Rigidbody() {
    if (inWorld_) {
        // The world may already be gone at shutdown, hence the null check.
        if (auto* world = detail::PhysicsWorld::Current()) world->RemoveBody(this);
    }
}

void Rigidbody::OnEnable() {
    if (auto* world = detail::PhysicsWorld::Current()) world->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (auto* world = detail::PhysicsWorld::Current()) world->RemoveBody(this);
}

// Brings Bullet's mass, inertia, kinematic flag and activation state in line with the fields, then
// records what was applied. The inertia depends on parts_, so the parts must be in place first.
void Rigidbody::ApplyMassAndFlags() {
    btRigidBody* body = body_.get();
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic_) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass gives Bullet an infinitely heavy body: contacts cannot push it, and it still
        // pushes others.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // A single part gives its exact inertia, while Bullet's compound shape only estimates from
        // its bounding box. A 2 kg ball of radius 0.5 gets 2/5 * 2 * 0.25 = 0.2 this way.
        if (parts_.size() == 1) {
            parts_[0].shape->calculateLocalInertia(mass_, inertia);
        } else if (!parts_.empty()) {
            compound_->calculateLocalInertia(mass_, inertia);
        }
        // A body with no shape turns like a solid cube of one metre.
        if (inertia.isZero()) inertia.setValue(mass_ / 6.0f, mass_ / 6.0f, mass_ / 6.0f);
        body->setMassProps(mass_, inertia);
        // Forced, because a plain state change cannot leave the DISABLE_DEACTIVATION set for a
        // kinematic body.
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->updateInertiaTensor();
    appliedKinematic_ = isKinematic_;
    appliedMass_ = mass_;
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // Switched at once so that velocities set right after the switch count.
    if (inWorld_) {
        if (auto* world = detail::PhysicsWorld::Current()) {
            // From here on the transform is the body's pose, whichever way the switch went.
            poseValid_ = false;
            world->SyncAll();
        }
    }
}

void Rigidbody::SetMass(float value) {
    // Written as a negated comparison so that NaN is refused as well as zero and negative values.
    if (!(value > 0.0f)) throw ArgumentOutOfRangeException("mass", "A body's mass must be above zero.");
    mass_ = value;
    Settle();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    Settle();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    Settle();
}

void Rigidbody::Settle() {
    if (!inWorld_) return;
    if (auto* world = detail::PhysicsWorld::Current()) world->ApplyBodySettings(this);
}

glm::vec3 Rigidbody::velocity() const {
    return ToGlm(body_->getLinearVelocity());
}
glm::vec3 Rigidbody::angularVelocity() const {
    return ToGlm(body_->getAngularVelocity());
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (isKinematic_) return;
    Settle();
    body_->setLinearVelocity(ToBt(v));
    // A sleeping body is not moved by the step, so a new velocity has to wake it.
    body_->activate(true);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (isKinematic_) return;
    Settle();
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

glm::vec3 Rigidbody::position() const {
    // Until Bullet's pose is valid, for instance just after a kinematic switch, the transform is
    // the only current answer.
    if (!poseValid_) return GetTransform()->Position();
    return ToGlm(body_->getWorldTransform().getOrigin());
}

glm::quat Rigidbody::rotation() const {
    if (!poseValid_) return GetTransform()->Rotation();
    return ToGlm(body_->getWorldTransform().getRotation());
}

// Shared path of the linear pushes. A null `at` pushes through the centre of mass and adds no
// spin; otherwise the arm from that centre to the world-space point adds torque.
void Rigidbody::ApplyForce(const glm::vec3& force, const glm::vec3* at, ForceMode mode) {
    if (isKinematic_ || !inWorld_) return;
    Settle();
    btRigidBody* body = body_.get();
    const btVector3 f = ToBt(force);
    const btVector3 arm = at != nullptr ? ToBt(*at) - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: 4 on a 2 kg body goes
            // in as 8 and comes out as an acceleration of 4.
            body->applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(f * mass_, arm);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    ApplyForce(force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    ApplyForce(force, &position, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic_ || !inWorld_) return;
    Settle();
    btRigidBody* body = body_.get();
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Angular acceleration: torque scaled by the body's own inertia.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly skips Bullet's angular factor, so it is applied here
            // to keep frozen axes still.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (isKinematic_ || !inWorld_) return;
    Settle();
    const glm::vec3 centre = ToGlm(body_->getCenterOfMassPosition());
    const glm::vec3 origin = explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 offset = centre - origin;
    const float distance = glm::length(offset);
    // Reach is measured from the true explosion point, but fall-off and direction from the lowered
    // one. That distance can exceed the radius, so the fall-off is clamped at zero to keep the
    // push from turning into a pull.
    if (explosionRadius > 0.0f && glm::length(centre - explosionPosition) > explosionRadius) return;
    const float falloff = explosionRadius > 0.0f ? std::max(0.0f, 1.0f - distance / explosionRadius) : 1.0f;
    // At the very centre there is no direction to normalise, so the push goes straight up.
    const glm::vec3 direction = distance > 1e-6f ? offset / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    ApplyForce(direction * (explosionForce * falloff), nullptr, mode);
}

// Only stored here; a later call before the step replaces the earlier target.
void Rigidbody::MovePosition(const glm::vec3& position) {
    movePosition_ = position;
}
void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation_ = rotation;
}

void Rigidbody::Sleep() {
    if (isKinematic_) return;
    // Speed is cleared first, so a later WakeUp starts from rest instead of resuming the old
    // motion.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (isKinematic_) return;
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return !isKinematic_ && !body_->isActive();
}

}  // namespace Smeltry
