/*
 * Runs ray and sphere casts into one static hit buffer, sorts the filled part and points the
 * caller at it. The overloads taking a position and direction build a ray and forward to the ray
 * overloads, so every cast ends in the same sorting step. Buffer and ray are shared without a
 * lock, so casts must not run on two threads at once.
 */
#include "foundation/game_utils/physics_helper.h"

#include <algorithm>
#include <span>

#include "engine/physics/physics.h"

namespace Grimhollow::Utils {

std::array<Smeltry::RaycastHit, PhysicsHelper::kMaxHits> PhysicsHelper::hits_{};
Smeltry::Ray PhysicsHelper::ray_{};

int PhysicsHelper::SortAndHandOut(int count, Smeltry::RaycastHit*& hits) {
    // Entries past count are left from earlier casts and must stay out of the sort.
    if (count > 1) {
        std::sort(hits_.begin(), hits_.begin() + count,
                  [](const Smeltry::RaycastHit& a, const Smeltry::RaycastHit& b) {
                      return a.distance < b.distance;
                  });
    }
    // Set even when nothing was hit, so callers must go by the count and not by the pointer.
    hits = hits_.data();
    return count;
}

int PhysicsHelper::RayCastAndSort(const Smeltry::Ray& ray, Smeltry::RaycastHit*& hits, float distance,
                                  std::uint32_t layerMask) {
    // The span limits the cast to the buffer's 32 entries; sorting comes afterwards and orders
    // only the hits that were stored.
    const int count =
        Smeltry::Physics::RaycastNonAlloc(ray.origin, ray.direction, std::span(hits_), distance, layerMask,
                                          Smeltry::QueryTriggerInteraction::UseGlobal);
    return SortAndHandOut(count, hits);
}

int PhysicsHelper::RayCastAndSort(const glm::vec3& position, const glm::vec3& direction,
                                  Smeltry::RaycastHit*& hits, float distance, std::uint32_t layerMask) {
    ray_ = Smeltry::Ray(position, direction);
    return RayCastAndSort(ray_, hits, distance, layerMask);
}

int PhysicsHelper::SphereCastAndSort(const Smeltry::Ray& ray, float radius, Smeltry::RaycastHit*& hits,
                                     float distance, std::uint32_t layerMask) {
    const int count =
        Smeltry::Physics::SphereCastNonAlloc(ray.origin, radius, ray.direction, std::span(hits_), distance,
                                             layerMask, Smeltry::QueryTriggerInteraction::UseGlobal);
    return SortAndHandOut(count, hits);
}

int PhysicsHelper::SphereCastAndSort(const glm::vec3& position, const glm::vec3& direction, float radius,
                                     Smeltry::RaycastHit*& hits, float distance, std::uint32_t layerMask) {
    ray_ = Smeltry::Ray(position, direction);
    return SphereCastAndSort(ray_, radius, hits, distance, layerMask);
}

}  // namespace Grimhollow::Utils
