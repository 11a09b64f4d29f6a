#pragma once

#include <glm/vec3.hpp>

#include "engine/navmesh/nav_mesh_hit.h"
#include "engine/navmesh/nav_mesh_path.h"

namespace Smeltry {

class NavMeshSource;

// The navigation mesh: what every loaded scene's navigation mesh source was built into, plus
// meshes added in code, and the queries over them. A scene whose file has a source beside it
// ("Game/Scenes/X.navmesh.asset.json" for "Game/Scenes/X.smeltry") gets its mesh built (Recast into
// Detour) as it loads, and loses it when it unloads; a bad source logs one error naming the file
// and the field and leaves that scene without a mesh. Meshes of different scenes are not joined.
//
// Area masks have bit i for area i (0 to 15); AllAreas takes every area. Points are mapped onto
// the mesh within twice the agent's radius (at least two cells) across and the agent's height up
// and down; a path's start or target farther off leaves the path invalid. The queries allocate
// nothing once the application runs, and non-finite positions find nothing.
class NavMesh {
  public:
    static constexpr int AllAreas = -1;

    // Computes a path from `sourcePosition` to `targetPosition` over the polygons of `areaMask`
    // into `path`. Complete when it reaches the target; partial when the target cannot be
    // reached (or the way is longer than the path holds) and the path ends on the mesh as near
    // to it as it gets; invalid, with no corners, when either point is off the mesh. True unless
    // invalid.
    static bool CalculatePath(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, int areaMask,
                              NavMeshPath& path);

    // The point on the mesh (within `areaMask`) nearest to `sourcePosition`, when it is at most
    // `maxDistance` away; `hit.distance` is the distance to it, `hit.normal` zero.
    static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);

    // The border nearest to `sourcePosition` of the walkable surface it stands on (within
    // `areaMask`; polygons outside the mask count as beyond the border). `hit.position` is the
    // nearest point of the border, `hit.distance` the distance to it across the ground from the
    // position's own point on the mesh, and `hit.normal` the flat unit normal of the border, which
    // points back into the walkable surface. A position on the border or just off the mesh gets
    // distance 0 and the normal towards the surface. False when the position is off the mesh.
    static bool FindClosestEdge(const glm::vec3& sourcePosition, NavMeshHit& hit, int areaMask);

    // Builds a navigation mesh from `source` (Recast into Detour) and adds it to the ones the
    // queries search, until it is removed or the application shuts down. Returns its id. Throws
    // ContentException naming the source's file and field when the source is bad or nothing in it
    // is walkable for its agent.
    static int AddNavMeshData(const NavMeshSource& source);
    // False when no mesh has that id (any more).
    static bool RemoveNavMeshData(int id);
    // Removes every mesh, the loaded scenes' too.
    static void RemoveAllNavMeshData();
    static int NavMeshDataCount();
};

namespace detail {

// Application start-up and shutdown: meshes of scenes as they load and unload, and none left over
// from the run before.
void StartNavMeshes();
void StopNavMeshes();

}  // namespace detail

}  // namespace Smeltry
