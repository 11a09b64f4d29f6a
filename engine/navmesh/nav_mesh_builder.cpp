/*
 * Turns a navigation mesh source into a Detour mesh with its own query object. The source's
 * triangles are rasterised into a voxel grid, filtered and shrunk for the agent, then traced into
 * regions, borders, polygons and a height detail, which Detour packs into one block of data. Each
 * stage reads what the stage before it left, so the order is fixed. A failed step throws a
 * ContentException, and the owning pointers release whatever was built up to then.
 */
#include "engine/navmesh/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/data/content_exception.h"
#include "engine/navmesh/nav_mesh_source.h"
#include "engine/navmesh/nav_mesh_voxels.h"

namespace Smeltry::detail {

namespace {

// Search nodes of a mesh's query object: enough for paths across a level, allocated once.
constexpr int kQueryNodes = 4096;
// Build settings the source does not carry, in cells: how far a simplified border may stray from
// the voxels, the longest border edge, and regions small enough to be merged into a neighbour.
constexpr float kMaxEdgeError = 1.3f;
constexpr float kMaxEdgeLength = 12.0f;  // metres
// In cells of area, not in metres. The minimum region size passed beside it is 0, so small
// isolated regions are kept rather than dropped.
constexpr int kMergeRegionArea = 20;
// The height detail: samples every few cells, kept within one cell height of the voxels.
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailSampleError = 1.0f;

// One overload for each Recast type, so a single deleter serves every stage. Recast's objects must
// go back through its own free functions, also when a failure throws halfway through the build.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// A triangle is walkable when it faces up no steeper than the agent's slope. Recast's own test
// is strict, which would leave a slope limit of 0 nothing at all to walk on.
bool IsWalkable(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float cosSlope) {
    // The cross product points up for a triangle wound to face up, and its length is twice the
    // triangle's area. Comparing n.y with cosine times length avoids a division: for a 45 degree
    // limit, n = (0, 3, 4) has length 5 and fails, as 3 < 3.54. A triangle without area has length
    // 0 and is never walkable.
    const glm::vec3 e0 = b - a;
    const glm::vec3 e1 = c - a;
    const glm::vec3 n(e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z, e0.x * e1.y - e0.y * e1.x);
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return length > 0.0f && n.y >= (cosSlope - 1e-5f) * length;
}

}  // namespace

BuiltNavMesh::~BuiltNavMesh() {
    // The query keeps a pointer to the mesh, so it goes first. Either may still be null when Build
    // throws partway, which Detour's free functions accept.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<BuiltNavMesh> BuiltNavMesh::Build(const NavMeshSource& source) {
    const NavMeshVoxels v = NavMeshVoxels::Of(source);
    const std::string object = source.AssetPath().empty() ? "" : source.Name();
    // Always throws, so the code after a call may rely on the checked condition.
    const auto fail = [&](const std::string& field, const std::string& reason) {
        throw ContentException(source.FileName(), object, field, reason);
    };
    const auto failBuild = [&](const char* step) {
        fail("meshes", std::string("the navigation mesh cannot be built (") + step + ")");
    };

    // Logging and timers off: failures are reported from the return values below.
    rcContext context(false);
    const float cs = source.cellSize;
    const float ch = source.cellHeight;
    // The far corner in x and z comes from the cell counts, so the box spans whole cells: 41 cells
    // of 0.25 give 10.25.
    const float bmin[3] = {v.boundsMin.x, v.boundsMin.y, v.boundsMin.z};
    const float bmax[3] = {v.boundsMin.x + static_cast<float>(v.width) * cs, v.boundsMax.y,
                           v.boundsMin.z + static_cast<float>(v.depth) * cs};

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, v.width, v.depth, bmin, bmax, cs, ch))
        failBuild("no memory for the voxel grid");
    const float cosSlope = std::cos(glm::radians(source.agentMaxSlope));
    std::vector<unsigned char> areas;
    for (const NavMeshSourceMesh& mesh : source.meshes) {
        const int triangleCount = static_cast<int>(mesh.triangles.size() / 3);
        // Refilled for each mesh, so no mark from the mesh before carries over; triangles that
        // fail the slope test stay unwalkable.
        areas.assign(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
        for (int t = 0; t < triangleCount; ++t) {
            const auto corner = [&](int k) -> const glm::vec3& {
                return mesh
                    .vertices[static_cast<std::size_t>(mesh.triangles[static_cast<std::size_t>(3 * t + k)])];
            };
            // Recast keeps 0 for "not walkable", so area a is carried as a + 1 until the end.
            if (IsWalkable(corner(0), corner(1), corner(2), cosSlope))
                areas[static_cast<std::size_t>(t)] = static_cast<unsigned char>(mesh.area + 1);
        }
        // Needs at least one vertex, and reads the vectors as packed x, y, z floats. Where
        // surfaces merge in a column with tops within the climb height, the larger area number
        // wins.
        if (!rcRasterizeTriangles(&context, &mesh.vertices.front().x, static_cast<int>(mesh.vertices.size()),
                                  mesh.triangles.data(), areas.data(), triangleCount, *solid,
                                  v.walkableClimb)) {
            failBuild("no memory for the voxels");
        }
    }
    // This filter makes low obstacles walkable where the agent can step onto them. It must precede
    // the ledge filter, whose result it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&context, v.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, v.walkableHeight, v.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, v.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&context, v.walkableHeight, v.walkableClimb, *solid, *open))
        failBuild("no memory for the open space");
    solid.reset();
    // Moves the border inwards by the agent's radius, so that paths can treat the agent as a
    // point.
    if (v.walkableRadius > 0 && !rcErodeWalkableArea(&context, v.walkableRadius, *open))
        failBuild("no memory to keep the agent off the walls");
    if (!rcBuildDistanceField(&context, *open) || !rcBuildRegions(&context, *open, 0, 0, kMergeRegionArea))
        failBuild("no memory for the regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    // Metres to cells: 12 over a cell size of 0.25 gives 48. At least 1, since Recast takes 0 as
    // no limit on edge length.
    const int maxEdgeCells = std::max(1, static_cast<int>(kMaxEdgeLength / cs));
    if (!contours || !rcBuildContours(&context, *open, kMaxEdgeError, maxEdgeCells, *contours))
        failBuild("no memory for the borders");
    if (contours->nconts == 0) fail("meshes", "no surface is walkable for the agent");
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons))
        fail("meshes", "the walkable surface has more corners than one navigation mesh holds");
    if (polygons->npolys == 0) fail("meshes", "no surface is walkable for the agent");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *open, kDetailSampleCells * cs,
                                          kDetailSampleError * ch, *detail)) {
        failBuild("no memory for the height detail");
    }

    // Back to the source's areas; a polygon's flags carry its area's mask bit, which the query
    // filters select by.
    for (int i = 0; i < polygons->npolys; ++i) {
        // Area 3 was carried as 4; it returns to 3 and gets flag 8. Anything outside the known
        // areas gets no flag, so no query filter can select it.
        const int area = static_cast<int>(polygons->areas[i]) - 1;
        const bool known = area >= 0 && area < NavMeshSource::kAreaCount;
        polygons->areas[i] = static_cast<unsigned char>(known ? area : 0);
        polygons->flags[i] = static_cast<unsigned short>(known ? 1u << area : 0u);
    }

    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = source.agentHeight;
    params.walkableRadius = source.agentRadius;
    params.walkableClimb = source.agentClimb;
    std::copy(std::begin(polygons->bmin), std::end(polygons->bmin), params.bmin);
    std::copy(std::begin(polygons->bmax), std::end(polygons->bmax), params.bmax);
    params.cs = cs;
    params.ch = ch;
    // The tree lets box queries, such as the one that maps a point to a polygon, skip most
    // polygons.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        fail("meshes", "the walkable surface has more corners than one navigation mesh holds");

    std::unique_ptr<BuiltNavMesh> built(new BuiltNavMesh());
    built->mesh_ = dtAllocNavMesh();
    if (built->mesh_ == nullptr) {
        dtFree(data);
        failBuild("no memory for the mesh");
    }
    // The mesh owns the data once it has taken it.
    if (dtStatusFailed(built->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        failBuild("the mesh refused its data");
    }
    built->query_ = dtAllocNavMeshQuery();
    if (built->query_ == nullptr || dtStatusFailed(built->query_->init(built->mesh_, kQueryNodes)))
        failBuild("no memory for the search");

    // The grid's bounds as Recast handed them on; MapPoint clips its search boxes to them.
    built->boundsMin_ = glm::vec3(polygons->bmin[0], polygons->bmin[1], polygons->bmin[2]);
    built->boundsMax_ = glm::vec3(polygons->bmax[0], polygons->bmax[1], polygons->bmax[2]);
    // Half sizes. A radius of 0.4 with cells of 0.25 gives 0.8 across; a radius of 0 still gives
    // 0.5, so rounding to voxels does not put a point off the mesh.
    const float across = std::max(2.0f * source.agentRadius, 2.0f * cs);
    built->mapExtents_ = glm::vec3(across, std::max(source.agentHeight, 2.0f * ch), across);
    built->polygonCount_ = polygons->npolys;
    return built;
}

}  // namespace Smeltry::detail
