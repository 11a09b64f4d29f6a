#pragma once

#include <glm/vec3.hpp>

namespace Smeltry {

class NavMeshSource;

namespace detail {

// A checked source in the build's voxel units: the grid over the meshes' bounds and the agent in
// cells. Private to engine/navmesh.
struct NavMeshVoxels {
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    int width = 0;  // cells along x
    int depth = 0;  // cells along z
    int walkableHeight = 0;
    int walkableClimb = 0;
    int walkableRadius = 0;

    // Throws ContentException naming the source's file and the field at fault.
    static NavMeshVoxels Of(const NavMeshSource& source);
};

}  // namespace detail

}  // namespace Smeltry
