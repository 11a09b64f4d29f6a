#pragma once

#include <array>
#include <functional>
#include <limits>

#include <glm/vec3.hpp>

#include "combat/enemies/i_avoider.h"
#include "combat/enemies/zombie_part.h"
#include "engine/navmesh/nav_mesh_path.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Enemies {

class DynamicAvoidanceService;
class ZombieRig;

// Plans a zombie's way over the navigation mesh to a target and turns it, corner by corner and
// around the other walkers, into the smoothed direction the motor walks in. The path is planned
// again every second of game time, so a moving target is followed.
class NavMeshNavigator final : public Smeltry::Cogwork, public ZombiePart, public IAvoider {
    SMELTRY_TYPE(NavMeshNavigator, Smeltry::Cogwork)

  public:
    static constexpr int MOVEMENT_CACHE_SIZE = 8;
    // How far from an unreachable target the mesh is searched for a point to head for instead.
    static constexpr float TARGET_SAMPLE_DISTANCE = 10.0f;

    static void Describe(Smeltry::TypeBuilder<NavMeshNavigator>& t);

    // Heads for `target` (followed as it moves); `onNavigationComplete` runs on reaching the path's
    // end, not when the navigation is stopped or the target goes.
    void StartNavigation(Smeltry::Transform* target, std::function<void()> onNavigationComplete = {});
    void StopNavigation();

    bool IsNavigating() const { return isNavigating; }
    Smeltry::Transform* Destination() const { return target.Get(); }
    // The smoothed direction to walk in; zero before any navigation.
    const glm::vec3& Direction() const { return direction; }
    const Smeltry::NavMeshPath& Path() const { return navMeshPath; }

    float AvoidanceDistance() const override { return avoidanceDistance; }
    float AvoidanceAngle() const override { return avoidanceAngle; }
    float AvoidanceStrength() const override { return avoidanceStrength; }
    float AvoidancePower() const override { return avoidancePower; }
    float Persistence() const override { return persistence; }
    Smeltry::Transform* Transform() const override { return GetTransform(); }
    Enemies::Obstacle* Obstacle() const override { return obstacle.Get(); }

    Smeltry::Ref<Enemies::Obstacle> obstacle;
    float pathPointDistance = 0.1f;
    float repathInterval = 1.0f;
    float avoidanceDistance = 3.0f;
    float avoidanceAngle = 90.0f;
    float avoidanceStrength = 1.0f;
    float avoidancePower = 0.1f;
    float persistence = 1.0f;
    bool showDebugPath = false;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    // The mean of the last eight directions. The ring is never cleared: a new zombie's first
    // directions are short, and an earlier navigation's last ones still count.
    glm::vec3 CalculateMovementAverage(const glm::vec3& movement);

    Smeltry::Ref<DynamicAvoidanceService> dynamicAvoidanceService;
    bool isNavigating = false;
    glm::vec3 direction{0.0f};
    Smeltry::Ref<Smeltry::Transform> target;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::NavMeshPath navMeshPath;
    int currentPathIndex = 0;
    float previousRepathTime = -std::numeric_limits<float>::infinity();
    int currentMovementIndex = 0;
    std::array<glm::vec3, MOVEMENT_CACHE_SIZE> movementCache{};
    std::function<void()> onNavigationCompleteCallback;
};

}  // namespace Grimhollow::Gameplay::Enemies
