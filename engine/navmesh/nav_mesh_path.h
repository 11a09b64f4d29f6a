#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Smeltry {

// How far a computed path gets: to the target, towards it as near as the mesh allows, or nowhere
// (the start or the target is off the mesh, or nothing was computed yet).
enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A path over the navigation mesh as NavMesh::CalculatePath leaves it: its status and its
// corners, the start first and the end last, all on the mesh. Made once and reused: room for
// kMaxCorners corners is taken when it is made, so computing into it allocates nothing.
class NavMeshPath {
  public:
    // A longer way is cut after this many corners and reported partial.
    static constexpr std::size_t kMaxCorners = 256;

    NavMeshPath() { corners_.reserve(kMaxCorners); }

    NavMeshPathStatus status() const noexcept { return status_; }
    std::span<const glm::vec3> corners() const noexcept { return corners_; }
    // Copies as many corners as `results` holds; returns how many it copied.
    int GetCornersNonAlloc(std::span<glm::vec3> results) const noexcept;
    // Forgets the corners; the path reads invalid.
    void ClearCorners() noexcept;

  private:
    friend class NavMesh;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners_;
};

}  // namespace Smeltry
