/*
 * Hands out the points of a path one at a time through an index that the caller keeps, and finds
 * the point nearest to a position so that a walk can start there. The path itself holds no
 * progress, so several walkers can share it.
 */
#include "combat/enemies/zombie_waypoint_path.h"

#include <limits>
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieWaypointPath::Describe(Smeltry::TypeBuilder<ZombieWaypointPath>& t) {
    t.Field("pathPoints", &ZombieWaypointPath::pathPoints);
    t.Field("loopPath", &ZombieWaypointPath::loopPath);
}

bool ZombieWaypointPath::TryGetPathPoint(int& index, Smeltry::Transform*& point) const {
    const int count = static_cast<int>(pathPoints.size());
    // With three looping points and index 0, calls give points 0, 1 and 2, then point 0 again with
    // index 1. The point can be null although the result is true, if its reference is empty.
    if (index >= 0 && index < count && count > 1) {
        point = pathPoints[static_cast<std::size_t>(index)].Get();
        ++index;
        return true;
    }
    if (!loopPath) {
        point = nullptr;
        return false;
    }
    // A looping path has to restart at its first point, so an empty one throws before
    // pathPoints[0] is read.
    if (pathPoints.empty()) {
        throw Smeltry::InvalidOperationException("ZombieWaypointPath \"" + GetTrellin()->Name() +
                                                 "\" loops but has no points");
    }
    point = pathPoints[0].Get();
    index = 1;
    return true;
}

int ZombieWaypointPath::GetNearestPathIndex(const glm::vec3& position) const {
    int nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < pathPoints.size(); ++i) {
        const Smeltry::Transform* point = pathPoints[i].Get();
        if (point == nullptr) continue;
        // Squared distances sort like real ones and need no square root.
        const float distance = Smeltry::Vector3::SqrMagnitude(point->Position() - position);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

}  // namespace Grimhollow::Gameplay::Enemies
