/*
 * Loads a navigation mesh source and turns its settings and meshes into the voxel grid's figures,
 * refusing what cannot be built. Load fetches the record, confirms its type and calls Check, which
 * runs NavMeshVoxels::Of and drops the result, so checking and converting share one set of rules.
 * Of works from the settings to the meshes to the totals, since each later step divides by or
 * indexes with values an earlier one has checked. The first fault ends it with a ContentException
 * that carries the file, the field path and the reason.
 */
#include "engine/navmesh/nav_mesh_source.h"

#include <algorithm>
#include <cmath>

#include "engine/data/asset_database.h"
#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/navmesh/nav_mesh_voxels.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

namespace {

constexpr std::string_view kSourceEnding = ".navmesh.asset.json";

// Builds the field path that errors carry, such as "meshes[2].area".
std::string MeshField(std::size_t mesh, const char* member) {
    return "meshes[" + std::to_string(mesh) + "]." + member;
}

std::string Indexed(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

// Figures of this check are printed the way a designer reads them: "0.1", not "0.100000".
std::string Number(double value) {
    // std::to_string writes six decimals, so 12.7 arrives as "12.700000". Stripping zeros stops at
    // the point, which keeps the zeros of a whole number: "20000000.000000" becomes "20000000."
    // and then loses the point.
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

bool IsFinitePoint(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void NavMeshSourceMesh::Describe(TypeBuilder<NavMeshSourceMesh>& t) {
    t.Field("area", &NavMeshSourceMesh::area);
    t.Field("vertices", &NavMeshSourceMesh::vertices);
    t.Field("triangles", &NavMeshSourceMesh::triangles);
}

// The strings are the keys a record file uses. Of repeats them by hand in its errors, so renaming
// a field means changing both places.
void NavMeshSource::Describe(TypeBuilder<NavMeshSource>& t) {
    t.Field("agentRadius", &NavMeshSource::agentRadius);
    t.Field("agentHeight", &NavMeshSource::agentHeight);
    t.Field("agentClimb", &NavMeshSource::agentClimb);
    t.Field("agentMaxSlope", &NavMeshSource::agentMaxSlope);
    t.Field("cellSize", &NavMeshSource::cellSize);
    t.Field("cellHeight", &NavMeshSource::cellHeight);
    t.Field("meshes", &NavMeshSource::meshes);
}

std::string NavMeshSource::PathBesideScene(std::string_view scenePath) {
    return ContentPaths::ScenePathOf(scenePath) + std::string(kSourceEnding);
}

// Null means the database returned nothing, while a record of another type throws. The check runs
// before the pointer is handed out, so a caller does not receive a source that fails it.
NavMeshSource* NavMeshSource::Load(const std::string& relativePath) {
    Object* loaded = AssetDatabase::LoadAtPath(relativePath);
    if (loaded == nullptr) return nullptr;
    auto* source = dynamic_cast<NavMeshSource*>(loaded);
    if (source == nullptr)
        throw ContentException(relativePath, "", "type", "the record is not a NavMeshSource");
    source->Check();
    return source;
}

// "Assets/Game/Scenes/X.navmesh.asset.json" gives "Game/Scenes/X.navmesh.asset.json". A path
// without the prefix is returned whole, and a source without a path falls back to its name.
std::string NavMeshSource::FileName() const {
    constexpr std::string_view prefix = "Assets/";
    const std::string& path = AssetPath();
    if (path.starts_with(prefix)) return path.substr(prefix.size());
    return path.empty() ? Name() : path;
}

void NavMeshSource::Check() const {
    (void)detail::NavMeshVoxels::Of(*this);
}

namespace detail {

// Rounds the agent's measures to whole cells and gathers the bounds of all vertices, checking on
// the way. Casts to int come after the range checks, because converting an out-of-range double to
// int is undefined.
NavMeshVoxels NavMeshVoxels::Of(const NavMeshSource& source) {
    // For a source made in code FileName already gives the name, so the object part stays empty
    // and the message does not say it twice.
    const bool fromFile = !source.AssetPath().empty();
    // Throws on every call, so the code after a failed condition can rely on that condition being
    // met.
    const auto fail = [&](const std::string& field, const std::string& reason) {
        throw ContentException(source.FileName(), fromFile ? source.Name() : "", field, reason);
    };
    // Negated comparisons, so that a NaN set in code fails them too.
    if (!(source.cellSize > 0.0f)) fail("cellSize", "must be above 0");
    if (!(source.cellHeight > 0.0f)) fail("cellHeight", "must be above 0");
    const double cs = source.cellSize;
    const double ch = source.cellHeight;

    NavMeshVoxels v;
    if (!(source.agentRadius >= 0.0f)) fail("agentRadius", "must be 0 or more");
    // Rounded up, so the agent keeps at least its radius from walls: 0.25 m in cells of 0.1 m is
    // 2.5, which becomes 3.
    const double radiusCells = std::ceil(source.agentRadius / cs);
    // The erosion that keeps the agent off walls counts distances in half cells in a byte.
    if (radiusCells > 127.0)
        fail("agentRadius", "must be at most 127 cellSizes (" + Number(127.0 * cs) + ")");
    v.walkableRadius = static_cast<int>(radiusCells);
    if (!(source.agentHeight > 0.0f)) fail("agentHeight", "must be above 0");
    const double heightCells = std::ceil(source.agentHeight / ch);
    // The range is tested on the rounded count, before the cast. With cells of 0.05 m a height of
    // 2 m gives 40, while 0.1 m gives 2 and is refused.
    if (!(heightCells >= 3.0 && heightCells <= 255.0)) {
        fail("agentHeight",
             "must be from 3 to 255 cellHeights (" + Number(3.0 * ch) + " to " + Number(255.0 * ch) + ")");
    }
    v.walkableHeight = static_cast<int>(heightCells);
    if (!(source.agentClimb >= 0.0f && source.agentClimb <= source.agentHeight))
        fail("agentClimb", "must be from 0 to agentHeight");
    // Rounded down, unlike the radius and height, so that rounding does not let the agent climb
    // higher than it is set to: 0.42 m in cells of 0.05 m gives 8, not 9.
    v.walkableClimb = static_cast<int>(std::floor(source.agentClimb / ch));
    if (!(source.agentMaxSlope >= 0.0f && source.agentMaxSlope < 90.0f))
        fail("agentMaxSlope", "must be from 0 to below 90 degrees");

    if (source.meshes.empty()) fail("meshes", "needs at least one mesh");
    std::size_t vertexTotal = 0;
    std::size_t triangleTotal = 0;
    // Bounds and cell counts in double: a vertex near the float limit must give an error, not an
    // infinite extent.
    glm::dvec3 lo(0.0);
    glm::dvec3 hi(0.0);
    // The first vertex replaces both bounds. Starting from the zeros above would stretch them to
    // the origin: meshes from x 10 to 14 would span 14 m instead of 4.
    bool first = true;
    double rasterCells = 0.0;
    for (std::size_t m = 0; m < source.meshes.size(); ++m) {
        const NavMeshSourceMesh& mesh = source.meshes[m];
        if (mesh.area < 0 || mesh.area >= NavMeshSource::kAreaCount)
            fail(MeshField(m, "area"), "must be from 0 to " + std::to_string(NavMeshSource::kAreaCount - 1));
        if (mesh.vertices.size() < 3) fail(MeshField(m, "vertices"), "needs at least three vertices");
        if (mesh.triangles.empty()) fail(MeshField(m, "triangles"), "needs at least one triangle");
        if (mesh.triangles.size() % 3 != 0) {
            fail(MeshField(m, "triangles"),
                 "needs three indices for each triangle; found " + std::to_string(mesh.triangles.size()));
        }
        vertexTotal += mesh.vertices.size();
        triangleTotal += mesh.triangles.size() / 3;
        // The totals run over all meshes and are tested before this mesh's vertices and indices
        // are walked, so an oversized mesh is refused without that work.
        if (vertexTotal > NavMeshSource::kMaxVertices)
            fail("meshes",
                 "the meshes hold more than " + std::to_string(NavMeshSource::kMaxVertices) + " vertices");
        if (triangleTotal > NavMeshSource::kMaxTriangles) {
            fail("meshes",
                 "the meshes hold more than " + std::to_string(NavMeshSource::kMaxTriangles) + " triangles");
        }
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const glm::vec3& p = mesh.vertices[i];
            if (!IsFinitePoint(p)) fail(Indexed(MeshField(m, "vertices"), i), "must be finite numbers");
            const glm::dvec3 d(p);
            lo = first ? d : glm::min(lo, d);
            hi = first ? d : glm::max(hi, d);
            first = false;
        }
        const std::size_t vertexCount = mesh.vertices.size();
        // Has to finish before the next loop, which looks vertices up by these indices unchecked.
        // The sign is tested first, because a negative int cast to size_t turns into a huge
        // number.
        for (std::size_t k = 0; k < mesh.triangles.size(); ++k) {
            const int index = mesh.triangles[k];
            if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
                fail(Indexed(MeshField(m, "triangles"), k), "the index " + std::to_string(index) +
                                                                " is outside the " +
                                                                std::to_string(vertexCount) + " vertices");
            }
        }
        for (std::size_t k = 0; k < mesh.triangles.size(); k += 3) {
            const glm::dvec3 a(mesh.vertices[static_cast<std::size_t>(mesh.triangles[k])]);
            const glm::dvec3 b(mesh.vertices[static_cast<std::size_t>(mesh.triangles[k + 1])]);
            const glm::dvec3 c(mesh.vertices[static_cast<std::size_t>(mesh.triangles[k + 2])]);
            const glm::dvec3 e0 = b - a;
            const glm::dvec3 e1 = c - a;
            // The cross product of two edges; its length is twice the triangle's area.
            const glm::dvec3 n(e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z,
                               e0.x * e1.y - e0.y * e1.x);
            const double len0 = std::sqrt(e0.x * e0.x + e0.y * e0.y + e0.z * e0.z);
            const double len1 = std::sqrt(e1.x * e1.x + e1.y * e1.y + e1.z * e1.z);
            // The area is compared with the product of the edge lengths, which makes the test one
            // of angle and not of size: a tiny but well-shaped triangle passes. A repeated corner
            // can give 0 on both sides, and the negated "above" refuses that too.
            const double area2 = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            // Repeated corners and corners in a line: the triangle has no side to walk on.
            if (!(area2 > 1e-6 * len0 * len1)) {
                fail(Indexed(MeshField(m, "triangles"), k),
                     "the triangle (" + std::to_string(mesh.triangles[k]) + ", " +
                         std::to_string(mesh.triangles[k + 1]) + ", " +
                         std::to_string(mesh.triangles[k + 2]) + ") has no area");
            }
            const glm::dvec3 tlo = glm::min(a, glm::min(b, c));
            const glm::dvec3 thi = glm::max(a, glm::max(b, c));
            // Counts the cells of the triangle's bounding rectangle seen from above, an upper
            // estimate of its own cover. A triangle 200 m by 200 m in cells of 0.1 m adds 2000 *
            // 2000 = 4 million.
            rasterCells +=
                (std::floor((thi.x - tlo.x) / cs) + 1.0) * (std::floor((thi.z - tlo.z) / cs) + 1.0);
        }
    }

    // Whole cells that cover every vertex; a mesh standing in one plane upright still gets one.
    const double width = std::max(1.0, std::ceil((hi.x - lo.x) / cs));
    const double depth = std::max(1.0, std::ceil((hi.z - lo.z) / cs));
    // Comes before the test of the cell total, so meshes that are too wide are reported under
    // "cellSize" even when their triangles also cover too much.
    if (width > NavMeshSource::kMaxGridCells || depth > NavMeshSource::kMaxGridCells) {
        fail("cellSize", "the meshes span " + Number(width) + " by " + Number(depth) + " cells; at most " +
                             std::to_string(NavMeshSource::kMaxGridCells) + " a side");
    }
    // Meshes in one level plane give 0 layers, which is allowed.
    const double layers = (hi.y - lo.y) / ch;
    if (layers > NavMeshSource::kMaxGridLayers) {
        fail("cellHeight", "the meshes span " + Number(std::ceil(layers)) +
                               " cellHeights from the lowest to the highest vertex; at most " +
                               std::to_string(NavMeshSource::kMaxGridLayers));
    }
    if (rasterCells > NavMeshSource::kMaxRasterCells) {
        fail("meshes",
             "the triangles cover more than " + Number(NavMeshSource::kMaxRasterCells) + " cells together");
    }
    // Both bounds were taken from float vertices, so going back to float loses nothing.
    v.boundsMin = glm::vec3(lo);
    v.boundsMax = glm::vec3(hi);
    v.width = static_cast<int>(width);
    v.depth = static_cast<int>(depth);
    return v;
}

}  // namespace detail

}  // namespace Smeltry
