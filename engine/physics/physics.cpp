/*
 * Forwards the static Physics calls to the current physics world. Without a world the getters
 * answer with fixed defaults, the setters do nothing and the queries find nothing. A query checks
 * its input, syncs the collider poses and then calls the world, with the trigger choice already
 * settled as Collide or Ignore. Both Raycast forms end in RaycastNonAlloc.
 */
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/physics/physics_world.h"

namespace Smeltry {

namespace {

// Fetched anew for each call, so no pointer is kept to a world that has since been replaced. It
// can be null, and the callers test for that.
detail::PhysicsWorld* World() {
    return detail::PhysicsWorld::Current();
}

// An explicit Collide or Ignore wins over the world's setting. With that setting off, UseGlobal
// gives false and Collide still gives true.
bool HitTriggers(const detail::PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

// A cast needs a direction it can normalise and a length that is a number.
bool CastIsValid(const glm::vec3& direction, float maxDistance) {
    // Compared squared, so 1e-12 stands for a length of 1e-6. A NaN in the direction fails the
    // comparison and an infinite one fails isfinite. An infinite maxDistance passes, since the
    // callers clip it.
    const float length2 = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
    return length2 > 1e-12f && std::isfinite(length2) && !std::isnan(maxDistance) && maxDistance >= 0.0f;
}

}  // namespace

glm::vec3 Physics::gravity() {
    return World() ? World()->gravity : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& g) {
    if (auto* w = World()) {
        w->gravity = g;
        w->ApplyGravity();
    }
}

bool Physics::autoSimulation() {
    return World() ? World()->autoSimulation : false;
}
void Physics::SetAutoSimulation(bool value) {
    if (auto* w = World()) w->autoSimulation = value;
}

bool Physics::queriesHitTriggers() {
    return World() ? World()->queriesHitTriggers : true;
}
void Physics::SetQueriesHitTriggers(bool value) {
    if (auto* w = World()) w->queriesHitTriggers = value;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    auto* w = World();
    // The layers serve as array index and as shift count, so both must lie in 0 to 31.
    if (w == nullptr || layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return;
    if (ignore) {
        // The matrix is kept symmetric by writing both rows, so the order of the arguments does
        // not matter. For layers 3 and 4, row 3 loses bit 4 and row 4 loses bit 3.
        w->collisionMatrix[layer1] &= ~(1u << layer2);
        w->collisionMatrix[layer2] &= ~(1u << layer1);
    } else {
        w->collisionMatrix[layer1] |= 1u << layer2;
        w->collisionMatrix[layer2] |= 1u << layer1;
    }
    w->RefreshPairs();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    auto* w = World();
    // With no world, no pair counts as ignored.
    return w != nullptr && !w->LayersCollide(layer1, layer2);
}

void Physics::Simulate(float step) {
    // Zero, negative, NaN and infinite steps are dropped; NaN fails the comparison with zero.
    if (auto* w = World(); w != nullptr && step > 0.0f && std::isfinite(step)) w->Simulate(step);
}

void Physics::SyncTransforms() {
    if (auto* w = World()) w->SyncAll();
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hitInfo,
                      float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // One slot is enough because a short buffer keeps the nearest hits. On a miss hitInfo is left
    // as it was.
    RaycastHit nearest[1];
    const int n = RaycastNonAlloc(origin, direction, nearest, maxDistance, layerMask, triggers);
    if (n == 0) return false;
    hitInfo = nearest[0];
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction,
                             std::span<RaycastHit> results, float maxDistance, std::uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
    auto* w = World();
    if (w == nullptr || results.empty() || !CastIsValid(direction, maxDistance)) return 0;
    w->SyncColliderPoses();
    return w->Raycast(
        origin, direction, results, std::min(maxDistance, kInfinity), layerMask,
        HitTriggers(*w, triggers) ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
}

int Physics::SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                std::span<RaycastHit> results, float maxDistance, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    auto* w = World();
    // Written as a negated comparison so that a NaN radius is refused too. A radius of zero is
    // allowed.
    if (w == nullptr || results.empty() || !CastIsValid(direction, maxDistance) || !(radius >= 0.0f))
        return 0;
    w->SyncColliderPoses();
    return w->SphereCast(
        origin, radius, direction, results, std::min(maxDistance, kInfinity), layerMask,
        HitTriggers(*w, triggers) ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& position, float radius, std::span<Collider*> results,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    auto* w = World();
    // There is no cast to check here, but the radius must be finite, as no maximum distance bounds
    // the search.
    if (w == nullptr || results.empty() || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
    w->SyncColliderPoses();
    return w->OverlapSphere(
        position, radius, results, layerMask,
        HitTriggers(*w, triggers) ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
}

}  // namespace Smeltry
