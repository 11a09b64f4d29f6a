/*
 * Copies path corners out without allocating and resets a path; clearing keeps the vector's
 * capacity, so the room reserved at construction stays for reuse.
 */
#include "engine/navmesh/nav_mesh_path.h"

#include <algorithm>

namespace Smeltry {

int NavMeshPath::GetCornersNonAlloc(std::span<glm::vec3> results) const noexcept {
    const std::size_t count = std::min(results.size(), corners_.size());
    std::copy_n(corners_.begin(), count, results.begin());
    return static_cast<int>(count);
}

void NavMeshPath::ClearCorners() noexcept {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

}  // namespace Smeltry
