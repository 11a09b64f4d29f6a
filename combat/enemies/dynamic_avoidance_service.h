#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"

namespace Grimhollow::Gameplay::Enemies {

class IAvoider;
class Obstacle;

// Keeps walking zombies out of each other's way and off the navigation mesh's borders: one per
// mission session, knowing every enabled obstacle in the scene.
class DynamicAvoidanceService final : public Smeltry::Object {
    SMELTRY_TYPE(DynamicAvoidanceService, Smeltry::Object)

  public:
    // Within this many metres of the mesh's border a walker is pushed back in, whatever its own
    // look-ahead.
    static constexpr float NAV_MESH_EDGE_DISTANCE = 1.0f;

    // Keeps one entry per obstacle.
    void RegisterObstacle(Obstacle* obstacle);
    void UnregisterObstacle(Obstacle* obstacle);
    const std::vector<Smeltry::Ref<Obstacle>>& Obstacles() const { return obstacles; }

    // Bends `currentMovement` away from the obstacles ahead of the avoider and, with
    // `includeNavMesh`, from a mesh border in `navMeshAreas` close ahead, and leaves a unit
    // direction in it (zero when nothing moves it). Allocates nothing.
    void CalculateObstacleAvoidance(glm::vec3& currentMovement, const IAvoider& avoider, bool includeNavMesh,
                                    int navMeshAreas) const;

  private:
    std::vector<Smeltry::Ref<Obstacle>> obstacles;
};

}  // namespace Grimhollow::Gameplay::Enemies
