#pragma once

#include <glm/vec3.hpp>

namespace Smeltry {

// What a navigation-mesh query found: the point on the mesh (or on its edge), the edge's normal
// for an edge query, the distance from the query's position, and the area mask of the polygon
// (one bit, for its area). `hit` is false when nothing was found; the other fields then read
// position (infinity, infinity, infinity), normal zero, distance infinity and mask 0.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

}  // namespace Smeltry
