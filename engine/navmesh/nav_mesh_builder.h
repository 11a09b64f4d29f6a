#pragma once

#include <memory>

#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;

namespace Smeltry {

class NavMeshSource;

namespace detail {

// One navigation mesh built from a source, with the query object that searches it. Private to
// engine/navmesh: Detour's types stay out of every other room.
class BuiltNavMesh {
  public:
    // Throws ContentException naming the source's file and field when the source is bad or the
    // build finds nothing walkable for the agent.
    static std::unique_ptr<BuiltNavMesh> Build(const NavMeshSource& source);

    ~BuiltNavMesh();
    BuiltNavMesh(const BuiltNavMesh&) = delete;
    BuiltNavMesh& operator=(const BuiltNavMesh&) = delete;

    const dtNavMesh& Mesh() const { return *mesh_; }
    const dtNavMeshQuery& Query() const { return *query_; }
    // The built polygons' bounds; queries outside them are answered without Detour.
    const glm::vec3& BoundsMin() const { return boundsMin_; }
    const glm::vec3& BoundsMax() const { return boundsMax_; }
    // Half the box within which a point counts as on the mesh.
    const glm::vec3& MapExtents() const { return mapExtents_; }
    int PolygonCount() const { return polygonCount_; }

  private:
    BuiltNavMesh() = default;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    glm::vec3 mapExtents_{0.0f};
    int polygonCount_ = 0;
};

}  // namespace detail

}  // namespace Smeltry
