/*
 * Draws a laser as a three-point line whose position and reach are refreshed at different rates.
 * LateUpdate places the line and the hit dot from the object's transform and the last measured
 * distance, while DistributedUpdate casts the ray when the update queue calls it and stores a new
 * distance. The two share the ray and that distance: the cast uses the ray left by the latest
 * placement. Enabling joins the queue and disabling leaves it.
 */
#include "combat/guns/collision_laser.h"

#include <algorithm>

#include "core/config/layer_masks.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/physics_helper.h"

namespace Grimhollow::Gameplay::Weapons {

using Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem;

void CollisionLaser::Describe(Smeltry::TypeBuilder<CollisionLaser>& t) {
    t.Field("lineRenderer", &CollisionLaser::lineRenderer);
    t.Field("laserSourceDot", &CollisionLaser::laserSourceDot);
    t.Field("laserHitDot", &CollisionLaser::laserHitDot);
    t.Field("updateRank", &CollisionLaser::updateRank);
    t.Field("checkDistance", &CollisionLaser::checkDistance);
    t.Field("midPointDistance", &CollisionLaser::midPointDistance);
    t.Field("colorChangeOnMiss", &CollisionLaser::colorChangeOnMiss);
}

void CollisionLaser::Awake() {
    // Until a cast has measured something, the line is drawn at its full checking distance.
    lastHitDistance = checkDistance;
    // PlaceLine writes indices 0 to 2: source, mid point and end.
    if (Smeltry::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(3);
}

void CollisionLaser::SetHitDotShown(bool shown) {
    if (Smeltry::Renderer* dot = laserHitDot.Get()) dot->GetTrellin()->SetActive(shown);
}

void CollisionLaser::OnEnable() {
    // The index doubles as the registration flag: below zero means not queued, so a second enable
    // cannot add the receiver twice.
    if (updateQueueIndex < 0) updateQueueIndex = DistributiveUpdateSystem::Add(updateRank, this);
    if (Smeltry::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(true);
    if (Smeltry::Renderer* dot = laserSourceDot.Get()) dot->SetEnabled(true);
    SetHitDotShown(true);
}

void CollisionLaser::OnDisable() {
    if (updateQueueIndex >= 0) {
        DistributiveUpdateSystem::Remove(updateRank, updateQueueIndex, this);
        updateQueueIndex = -1;
    }
    if (Smeltry::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
    if (Smeltry::Renderer* dot = laserSourceDot.Get()) dot->SetEnabled(false);
    SetHitDotShown(false);
}

void CollisionLaser::DistributedUpdate() {
    Smeltry::LineRenderer* line = lineRenderer.Get();
    if (line != nullptr) line->SetPosition(0, ray.origin);
    Smeltry::RaycastHit* hits = nullptr;
    const int count = Utils::PhysicsHelper::RayCastAndSort(ray, hits, checkDistance,
                                                           Config::LayerMasks::BulletLayer().value);
    const bool hit = count > 0;
    // The first hit sets the reach; the array is read only when the count is above zero.
    lastHitDistance = hit ? hits[0].distance : checkDistance;
    SetHitDotShown(hit);
    // On a hit the line takes its end colour at both ends; on a miss its start turns red.
    if (colorChangeOnMiss && line != nullptr)
        line->SetStartColor(hit ? line->endColor() : Smeltry::Color::red());
}

void CollisionLaser::PlaceLine() {
    const Smeltry::Transform* own = GetTransform();
    ray = Smeltry::Ray(own->Position(), own->Forward());
    const glm::vec3 end = ray.origin + ray.direction * lastHitDistance;
    if (Smeltry::LineRenderer* line = lineRenderer.Get()) {
        line->SetPosition(0, ray.origin);
        // The mid point never passes the end: with a wall at 1 and midPointDistance 2, it sits at
        // 1.
        line->SetPosition(1, ray.origin + ray.direction * std::min(lastHitDistance, midPointDistance));
        line->SetPosition(2, end);
    }
    if (Smeltry::Renderer* dot = laserHitDot.Get()) dot->GetTransform()->SetPosition(end);
}

void CollisionLaser::LateUpdate() {
    PlaceLine();
}

}  // namespace Grimhollow::Gameplay::Weapons
