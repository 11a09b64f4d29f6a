#pragma once

#include <array>
#include <cstdint>

#include "engine/math/ray.h"
#include "engine/physics/raycast_hit.h"

namespace Grimhollow::Utils {

// Casts whose hits come back sorted by distance, nearest first, without allocating. Every call
// shares one buffer of 32 hits: only the first `count` entries belong to the call, and the next
// cast by anyone overwrites them, so use the hits before yielding to other code that casts.
// Trigger colliders count as the engine's global setting says.
class PhysicsHelper {
  public:
    static constexpr int kMaxHits = 32;

    static int RayCastAndSort(const Smeltry::Ray& ray, Smeltry::RaycastHit*& hits, float distance,
                              std::uint32_t layerMask);
    static int RayCastAndSort(const glm::vec3& position, const glm::vec3& direction,
                              Smeltry::RaycastHit*& hits, float distance, std::uint32_t layerMask);
    static int SphereCastAndSort(const Smeltry::Ray& ray, float radius, Smeltry::RaycastHit*& hits,
                                 float distance, std::uint32_t layerMask);
    static int SphereCastAndSort(const glm::vec3& position, const glm::vec3& direction, float radius,
                                 Smeltry::RaycastHit*& hits, float distance, std::uint32_t layerMask);

  private:
    static int SortAndHandOut(int count, Smeltry::RaycastHit*& hits);

    static std::array<Smeltry::RaycastHit, kMaxHits> hits_;
    static Smeltry::Ray ray_;
};

}  // namespace Grimhollow::Utils
