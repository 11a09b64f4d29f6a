#pragma once

#include <glm/vec3.hpp>
#include <span>

#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace Smeltry {

class Collider;

// Whether a query reports trigger colliders: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// The physics world's settings and its queries. The frame loop never steps physics: the game's
// stepping component calls Simulate. Every query first brings the colliders whose transforms changed
// up to date, so a moved object is found where it now is without a step.
//
// The *NonAlloc queries write into the caller's buffer and allocate nothing once the world has
// been queried a few times. Cast hits are sorted by distance, nearest first, one per collider; when
// more colliders are hit than the buffer holds, the nearest ones are kept. A sphere cast reports
// colliders that already overlap the sphere at its start with distance 0, point (0, 0, 0) and the
// reversed cast direction as the normal.
class Physics {
  public:
    static constexpr std::uint32_t IgnoreRaycastLayer = 1u << Layers::IgnoreRaycast;
    static constexpr std::uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr std::uint32_t AllLayers = ~0u;

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
    // Kept for the game's settings; the engine steps only through Simulate whatever it says.
    static bool autoSimulation();
    static void SetAutoSimulation(bool value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Pairs of layers whose colliders neither collide nor trigger each other. Queries ignore this.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // One step of `step` seconds: poses synced, bodies moved, transforms written back, then trigger
    // enter and exit calls.
    static void Simulate(float step);
    // Brings every collider and kinematic body up to date with its transform.
    static void SyncTransforms();

    // The nearest hit along the ray within `maxDistance`.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hitInfo,
                        float maxDistance = kInfinity, std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction,
                               std::span<RaycastHit> results, float maxDistance = kInfinity,
                               std::uint32_t layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                  std::span<RaycastHit> results, float maxDistance = kInfinity,
                                  std::uint32_t layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in the world's own order (not sorted).
    static int OverlapSphereNonAlloc(const glm::vec3& position, float radius, std::span<Collider*> results,
                                     std::uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Long casts are clipped to this length: Bullet needs an end point.
    static constexpr float kInfinity = 1.0e6f;
};

}  // namespace Smeltry
