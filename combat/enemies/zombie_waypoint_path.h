#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Enemies {

// A designer's path through the scene that a zombie walks point after point before it heads for
// the player; a looping path is walked again and again.
class ZombieWaypointPath final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieWaypointPath, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieWaypointPath>& t);

    // The point at `index`, moving `index` on. A path of one point yields nothing unless it loops;
    // past its end a looping path starts again at its first point (and `index` is then 1).
    bool TryGetPathPoint(int& index, Smeltry::Transform*& point) const;
    // The point nearest to `position`, the first of equal ones; 0 for an empty path.
    int GetNearestPathIndex(const glm::vec3& position) const;

    std::vector<Smeltry::Ref<Smeltry::Transform>> pathPoints;
    bool loopPath = false;
};

}  // namespace Grimhollow::Gameplay::Enemies
