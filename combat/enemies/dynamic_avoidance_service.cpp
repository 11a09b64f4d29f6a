#include "combat/enemies/dynamic_avoidance_service.h"

#include <algorithm>
#include <cmath>

#include "combat/enemies/i_avoider.h"
#include "combat/enemies/obstacle.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/navmesh/nav_mesh.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Enemies {

using Smeltry::Vector3;

void DynamicAvoidanceService::RegisterObstacle(Obstacle* obstacle) {
    if (obstacle == nullptr) return;
    for (const Smeltry::Ref<Obstacle>& known : obstacles) {
        if (known.Get() == obstacle) return;
    }
    obstacles.emplace_back(obstacle);
}

void DynamicAvoidanceService::UnregisterObstacle(Obstacle* obstacle) {
    // Entries of destroyed obstacles go too, so the list never keeps dead handles for long.
    std::erase_if(obstacles, [obstacle](const Smeltry::Ref<Obstacle>& known) {
        return known.Get() == obstacle || known.Get() == nullptr;
    });
}

namespace {

// The push that falls off from full strength at contact to nothing at the reach; a small power keeps
// it weak until the obstacle is close.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

float Weight(float ratio, float power, float strength) {
    return (1.0f - std::pow(Smeltry::Mathf::Clamp01(ratio), power)) * strength;
}

}  // namespace

void DynamicAvoidanceService::CalculateObstacleAvoidance(glm::vec3& currentMovement, const IAvoider& avoider,
                                                         bool includeNavMesh, int navMeshAreas) const {
    const Smeltry::Transform* transform = avoider.Transform();
    if (transform == nullptr) {
        currentMovement = Vector3::Normalize(currentMovement);
        return;
    }
    const glm::vec3 p = transform->Position();
    const glm::vec3 forward = transform->Forward();
    const float reach = avoider.AvoidanceDistance();
    const float reachSquared = reach * reach;
    // Within the angle of the facing, compared by cosine: both directions are unit vectors.
    const float cosAngle =
        static_cast<float>(std::cos(static_cast<double>(avoider.AvoidanceAngle()) * kDegToRad));
    const Obstacle* own = avoider.Obstacle();
    glm::vec3 sum(0.0f);

    for (const Smeltry::Ref<Obstacle>& entry : obstacles) {
        const Obstacle* obstacle = entry.Get();
        if (obstacle == nullptr || obstacle == own || !obstacle->IsActiveAndEnabled()) continue;
        const glm::vec3 toObstacle = obstacle->GetTransform()->Position() - p;
        const glm::vec3 n = Vector3::Normalize(toObstacle);
        // One standing exactly where the avoider stands has no side to be avoided on.
        if (n == Vector3::zero()) continue;
        const glm::vec3 e = toObstacle - n * obstacle->Radius();
        const float distanceSquared = Vector3::SqrMagnitude(e);
        if (distanceSquared >= reachSquared || Vector3::Dot(forward, n) <= cosAngle) continue;
        const float w =
            Weight(distanceSquared / reachSquared, avoider.AvoidancePower(), avoider.AvoidanceStrength()) *
            obstacle->RepulsionStrength();
        sum += Vector3::Reflect(forward, n) * w;
    }

    if (includeNavMesh) {
        Smeltry::NavMeshHit edge;
        if (Smeltry::NavMesh::FindClosestEdge(p, edge, navMeshAreas) &&
            edge.distance < NAV_MESH_EDGE_DISTANCE && Vector3::Dot(forward, -edge.normal) > cosAngle) {
            sum += edge.normal * Weight(edge.distance, avoider.AvoidancePower(), avoider.AvoidanceStrength());
        }
    }

    currentMovement = Vector3::Normalize(sum + currentMovement * avoider.Persistence());
}

}  // namespace Grimhollow::Gameplay::Enemies
