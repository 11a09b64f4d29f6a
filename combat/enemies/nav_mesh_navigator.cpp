/*
 * Turns a target into a walking direction, frame by frame. StartNavigation stores the target and
 * makes a plan due; Update then plans at intervals, aims at the next corner, lets the avoidance
 * service bend that aim and averages it over recent frames. Passing the last corner stops the
 * navigation and runs the callback. The direction outlives a stop, so readers need IsNavigating to
 * tell whether it is current.
 */
#include "combat/enemies/nav_mesh_navigator.h"

#include <limits>

#include "combat/enemies/dynamic_avoidance_service.h"
#include "combat/enemies/obstacle.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/math/vector3.h"
#include "engine/navmesh/nav_mesh.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

using Smeltry::Vector3;

void NavMeshNavigator::Describe(Smeltry::TypeBuilder<NavMeshNavigator>& t) {
    t.Inject("dynamicAvoidanceService", &NavMeshNavigator::dynamicAvoidanceService);
    t.Field("obstacle", &NavMeshNavigator::obstacle);
    t.Field("pathPointDistance", &NavMeshNavigator::pathPointDistance);
    t.Field("repathInterval", &NavMeshNavigator::repathInterval);
    t.Field("avoidanceDistance", &NavMeshNavigator::avoidanceDistance);
    t.Field("avoidanceAngle", &NavMeshNavigator::avoidanceAngle);
    t.Field("avoidanceStrength", &NavMeshNavigator::avoidanceStrength);
    t.Field("avoidancePower", &NavMeshNavigator::avoidancePower);
    t.Field("persistence", &NavMeshNavigator::persistence);
    t.Field("showDebugPath", &NavMeshNavigator::showDebugPath);
}

void NavMeshNavigator::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
}

void NavMeshNavigator::StartNavigation(Smeltry::Transform* newTarget,
                                       std::function<void()> onNavigationComplete) {
    target = newTarget;
    onNavigationCompleteCallback = std::move(onNavigationComplete);
    // The next frame plans a path, also in the first second of play.
    previousRepathTime = -std::numeric_limits<float>::infinity();
    isNavigating = true;
}

void NavMeshNavigator::StopNavigation() {
    // Target, callback and direction stay as they were; clearing the flag is what halts Update.
    previousRepathTime = -std::numeric_limits<float>::infinity();
    isNavigating = false;
}

void NavMeshNavigator::OnDisable() {
    StopNavigation();
}

void NavMeshNavigator::Update() {
    if (!isNavigating) return;
    const Smeltry::Transform* goal = target.Get();
    if (goal == nullptr) {
        StopNavigation();
        return;
    }
    const ZombieRig* rig = zombieRig.Get();
    // Paths start from the rig's position, and from the navigator's own when there is no rig above
    // it.
    const glm::vec3 p = rig != nullptr ? rig->GetTransform()->Position() : GetTransform()->Position();
    const glm::vec3 t = goal->Position();

    const float now = Smeltry::Time::time();
    // With an interval of 1, a plan made at 12.0 is renewed on the first frame after 13.0. Minus
    // infinity plus the interval is still minus infinity, so a fresh start plans at once and
    // cannot follow the previous target's path.
    if (now > previousRepathTime + repathInterval) {
        previousRepathTime = now;
        // Corner 0 is the start of the path, so the walk aims at index + 1; a new path must begin
        // again from 0.
        currentPathIndex = 0;
        Smeltry::NavMesh::CalculatePath(p, t, Smeltry::NavMesh::AllAreas, navMeshPath);
        if (navMeshPath.status() == Smeltry::NavMeshPathStatus::PathInvalid) {
            Smeltry::NavMeshHit near;
            // Without a path the zombie heads straight for the nearest mesh point, past both
            // avoidance and averaging. Update then returns early, so this direction holds until
            // the next plan, and if no point is found the old direction stays.
            if (Smeltry::NavMesh::SamplePosition(t, near, TARGET_SAMPLE_DISTANCE, Smeltry::NavMesh::AllAreas))
                direction = Vector3::Normalize(near.position - p);
        }
    }
    if (navMeshPath.status() == Smeltry::NavMeshPathStatus::PathInvalid) return;

    const auto corners = navMeshPath.corners();
    const std::size_t next = static_cast<std::size_t>(currentPathIndex) + 1;
    if (next < corners.size()) {
        glm::vec3 movement = corners[next] - p;
        // Kept apart because the service overwrites movement, and arrival must be judged by the
        // true distance to the corner.
        const glm::vec3 toCorner = movement;
        if (const DynamicAvoidanceService* service = dynamicAvoidanceService.Get()) {
            service->CalculateObstacleAvoidance(movement, *this, true, Smeltry::NavMesh::AllAreas);
        } else {
            movement = Vector3::Normalize(movement);
        }
        direction = CalculateMovementAverage(movement);
        // Compares squares to spare a root: 0.1 m becomes 0.01. After the last corner the
        // completion below follows on a later frame, unless a new plan resets the index first.
        if (Vector3::SqrMagnitude(toCorner) < pathPointDistance * pathPointDistance) ++currentPathIndex;
        return;
    }

    // Stopping comes before the callback; the other way round it would cancel a leg the callback
    // had just started.
    StopNavigation();
    if (onNavigationCompleteCallback) {
        // The callback may start the next leg, which stores a callback of its own.
        const std::function<void()> callback = onNavigationCompleteCallback;
        callback();
    }
}

// Overwrites the oldest of the eight entries and always divides by eight, so the result can be
// shorter than one: a first unit direction among seven zeros gives a length of 0.125.
glm::vec3 NavMeshNavigator::CalculateMovementAverage(const glm::vec3& movement) {
    currentMovementIndex = (currentMovementIndex + 1) % MOVEMENT_CACHE_SIZE;
    movementCache[static_cast<std::size_t>(currentMovementIndex)] = movement;
    glm::vec3 sum(0.0f);
    for (const glm::vec3& entry : movementCache) sum += entry;
    return sum / static_cast<float>(MOVEMENT_CACHE_SIZE);
}

}  // namespace Grimhollow::Gameplay::Enemies
