/*
 * Casts a sphere downwards from the sensor's position on the scheduler's turns and keeps the
 * result as the grounded state. Enabling adds the sensor to the scheduler and disabling removes
 * it, with the stored index telling which of the two holds. Listeners hear changes of state, not
 * every cast.
 */
#include "combat/enemies/grounded_sensor.h"

#include <array>

#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/update/distributive_update_system.h"

namespace Grimhollow::Gameplay::Enemies {

using Scheduler = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem;

void GroundedSensor::Describe(Smeltry::TypeBuilder<GroundedSensor>& t) {
    t.Field("sphereRadius", &GroundedSensor::sphereRadius);
    t.Field("castDistance", &GroundedSensor::castDistance);
    t.Field("floorLayerMask", &GroundedSensor::floorLayerMask);
    t.Field("stayOnFloorTimer", &GroundedSensor::stayOnFloorTimer);
}

void GroundedSensor::Awake() {
    ray.direction = Smeltry::Vector3::down();
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void GroundedSensor::OnEnable() {
    // A negative index means not scheduled, so enabling twice cannot add the sensor twice.
    if (distributiveUpdateSystemIndex < 0)
        distributiveUpdateSystemIndex = Scheduler::Add(Scheduler::Rank::Normal, this);
}

void GroundedSensor::OnDisable() {
    if (distributiveUpdateSystemIndex < 0) return;
    Scheduler::Remove(Scheduler::Rank::Normal, distributiveUpdateSystemIndex, this);
    distributiveUpdateSystemIndex = -1;
}

void GroundedSensor::DistributedUpdate() {
    const Smeltry::Transform* transform = GetTransform();
    ray.origin = transform->Position();
    std::array<Smeltry::RaycastHit, 1> hits;
    // The distance follows the world height scale, but the radius does not.
    const int count = Smeltry::Physics::SphereCastNonAlloc(
        ray.origin, sphereRadius, ray.direction, hits, castDistance * transform->LossyScale().y,
        floorLayerMask, Smeltry::QueryTriggerInteraction::Ignore);
    // A miss clears the record, which leaves the collider null and so reads as not grounded.
    hit = count > 0 ? hits[0] : Smeltry::RaycastHit{};
    const bool grounded = hit.collider() != nullptr;
    // The state starts as grounded, so a first cast that finds the floor raises nothing.
    if (grounded == isGrounded) return;
    isGrounded = grounded;
    OnGroundedStateChanged.Invoke(isGrounded);
}

}  // namespace Grimhollow::Gameplay::Enemies
