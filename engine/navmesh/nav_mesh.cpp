#include "engine/navmesh/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/data/asset_database.h"
#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/navmesh/nav_mesh_builder.h"
#include "engine/navmesh/nav_mesh_source.h"
#include "engine/object/debug.h"
#include "engine/scene/scene_manager.h"

namespace Smeltry {

namespace {

using detail::BuiltNavMesh;

// Polygons a path may cross before it is cut and reported partial.
constexpr int kMaxPathPolygons = 512;
// Below this a flat direction has no length to normalise.
constexpr float kFlatEpsilon = 1e-4f;

struct Entry {
    int id = 0;
    int sceneHandle = 0;  // 0: added in code
    std::unique_ptr<BuiltNavMesh> mesh;
};

// A mesh built for a scene that is staged and not yet loaded (none when it has no source).
struct StagedMesh {
    int sceneHandle = 0;
    std::unique_ptr<BuiltNavMesh> mesh;
};

struct State {
    std::vector<Entry> entries;
    // Only a load whose staging failed later leaves one behind; few, and gone at the shutdown.
    std::vector<StagedMesh> staged;
    int nextId = 1;
    Subscription sceneStaged;
    Subscription sceneLoaded;
    Subscription sceneUnloaded;
    // Scratch space of the path query, made once so that queries allocate nothing.
    std::array<dtPolyRef, kMaxPathPolygons> pathPolygons{};
    std::array<float, NavMeshPath::kMaxCorners * 3> corners{};
    std::array<unsigned char, NavMeshPath::kMaxCorners> cornerFlags{};
    std::array<dtPolyRef, NavMeshPath::kMaxCorners> cornerPolygons{};
};

State& S() {
    static State state;
    return state;
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void SetMiss(NavMeshHit& hit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    hit.position = glm::vec3(inf);
    hit.normal = glm::vec3(0.0f);
    hit.distance = inf;
    hit.mask = 0;
    hit.hit = false;
}

dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

// A point mapped onto a mesh: the polygon and the point on it nearest to where it was asked.
struct Mapped {
    dtPolyRef polygon = 0;
    glm::vec3 point{0.0f};
    float distanceSq = std::numeric_limits<float>::infinity();
};

// Keeps the polygon nearest to a point (straight-line distance) of those a box query hands over.
class NearestPolygon final : public dtPolyQuery {
  public:
    NearestPolygon(const dtNavMeshQuery& query, const glm::vec3& from)
        : query_(query), from_{from.x, from.y, from.z} {}

    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            if (polys[i]->getType() != DT_POLYTYPE_GROUND) continue;
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], from_, closest, &over))) continue;
            const glm::vec3 p(closest[0], closest[1], closest[2]);
            const glm::vec3 d = p - glm::vec3(from_[0], from_[1], from_[2]);
            const float distanceSq = glm::dot(d, d);
            if (distanceSq < best.distanceSq) best = {refs[i], p, distanceSq};
        }
    }

    Mapped best;

  private:
    const dtNavMeshQuery& query_;
    float from_[3];
};

// The polygon nearest to `p` within the box of half size `half` around it. The box is first cut
// to the mesh's bounds, so Detour never sees coordinates far outside them.
bool MapPoint(const BuiltNavMesh& mesh, const glm::vec3& p, const glm::vec3& half,
              const dtQueryFilter& filter, Mapped& out) {
    const glm::vec3 pad(0.01f);
    const glm::vec3 lo = glm::max(p - half, mesh.BoundsMin() - pad);
    const glm::vec3 hi = glm::min(p + half, mesh.BoundsMax() + pad);
    if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return false;
    const glm::vec3 center = (lo + hi) * 0.5f;
    const glm::vec3 extents = (hi - lo) * 0.5f;
    const float c[3] = {center.x, center.y, center.z};
    const float e[3] = {extents.x, extents.y, extents.z};
    NearestPolygon nearest(mesh.Query(), p);
    if (dtStatusFailed(mesh.Query().queryPolygons(c, e, &filter, &nearest))) return false;
    if (nearest.best.polygon == 0) return false;
    out = nearest.best;
    return true;
}

// The mesh on which `p` maps nearest, within the box of half size `half`, or each mesh's own
// mapping box when there is none.
const BuiltNavMesh* MapOnAnyMesh(const glm::vec3& p, const glm::vec3* half, const dtQueryFilter& filter,
                                 Mapped& out) {
    const BuiltNavMesh* found = nullptr;
    for (const Entry& entry : S().entries) {
        Mapped mapped;
        if (MapPoint(*entry.mesh, p, half != nullptr ? *half : entry.mesh->MapExtents(), filter, mapped) &&
            mapped.distanceSq < out.distanceSq) {
            out = mapped;
            found = entry.mesh.get();
        }
    }
    return found;
}

int AreaMaskOf(const BuiltNavMesh& mesh, dtPolyRef polygon) {
    unsigned char area = 0;
    if (dtStatusFailed(mesh.Mesh().getPolyArea(polygon, &area))) return 0;
    return 1 << area;
}

glm::vec3 FlatUnit(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > kFlatEpsilon ? v / length : glm::vec3(0.0f);
}

glm::vec3 PolygonCentre(const BuiltNavMesh& mesh, dtPolyRef polygon) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.Mesh().getTileAndPolyByRef(polygon, &tile, &poly)) || poly->vertCount == 0)
        return glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    for (int i = 0; i < poly->vertCount; ++i) {
        const float* v = &tile->verts[poly->verts[i] * 3];
        sum += glm::vec3(v[0], v[1], v[2]);
    }
    return sum / static_cast<float>(poly->vertCount);
}

// The flat normal of the polygon's wall that passes through `edgePoint`, pointing into the
// polygon; zero when no wall of the polygon passes there.
glm::vec3 WallNormalAt(const BuiltNavMesh& mesh, dtPolyRef polygon, const glm::vec3& edgePoint,
                       const dtQueryFilter& filter) {
    constexpr int kMaxWalls = 2 * DT_VERTS_PER_POLYGON;
    float walls[kMaxWalls * 6];
    int wallCount = 0;
    // Without a list for the neighbours, only the walls come back.
    if (dtStatusFailed(
            mesh.Query().getPolyWallSegments(polygon, &filter, walls, nullptr, &wallCount, kMaxWalls)))
        return glm::vec3(0.0f);
    float nearest = kFlatEpsilon;
    glm::vec3 normal(0.0f);
    for (int i = 0; i < wallCount; ++i) {
        const glm::vec3 a(walls[i * 6], 0.0f, walls[i * 6 + 2]);
        const glm::vec3 b(walls[i * 6 + 3], 0.0f, walls[i * 6 + 5]);
        const glm::vec3 ab = b - a;
        const float lengthSq = glm::dot(ab, ab);
        if (lengthSq <= 0.0f) continue;
        const glm::vec3 p(edgePoint.x, 0.0f, edgePoint.z);
        const float t = std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
        const float distance = glm::length(p - (a + ab * t));
        if (distance <= nearest) {
            nearest = distance;
            normal = FlatUnit(glm::vec3(ab.z, 0.0f, -ab.x));
        }
    }
    if (glm::dot(normal, PolygonCentre(mesh, polygon) - edgePoint) < 0.0f) normal = -normal;
    return normal;
}

int AddEntry(std::unique_ptr<BuiltNavMesh> mesh, int sceneHandle) {
    State& s = S();
    const int id = s.nextId++;
    s.entries.push_back({id, sceneHandle, std::move(mesh)});
    return id;
}

// The mesh of the source beside a scene's file; none when there is no source. A broken source
// throws its ContentException.
std::unique_ptr<BuiltNavMesh> BuildBesideScene(Scene scene) {
    const std::string& path = scene.Path();
    if (path.empty()) return nullptr;
    const std::string file = NavMeshSource::PathBesideScene(path);
    if (!ContentPaths::IsSafeRelative(file) || !ContentPaths::Exists(file)) return nullptr;
    // The record is needed only for the build; one this load brought in goes again after it.
    const bool cached = AssetDatabase::Find(file) != nullptr;
    std::unique_ptr<BuiltNavMesh> mesh;
    try {
        if (NavMeshSource* source = NavMeshSource::Load(file)) mesh = BuiltNavMesh::Build(*source);
    } catch (...) {
        if (!cached) AssetDatabase::Unload(file);
        throw;
    }
    if (!cached) AssetDatabase::Unload(file);
    return mesh;
}

// Built while the scene's file is staged, so a broken source fails the scene's load: a level
// whose zombies could never find their way is no level to play.
void StageScene(Scene scene) {
    S().staged.push_back({scene.Handle(), BuildBesideScene(scene)});
}

void LoadBesideScene(Scene scene) {
    State& s = S();
    const auto staged = std::find_if(s.staged.begin(), s.staged.end(),
                                     [&](const StagedMesh& m) { return m.sceneHandle == scene.Handle(); });
    if (staged != s.staged.end()) {
        std::unique_ptr<BuiltNavMesh> mesh = std::move(staged->mesh);
        s.staged.erase(staged);
        if (mesh) AddEntry(std::move(mesh), scene.Handle());
        return;
    }
    // A scene made in code with a path has no file to fail.
    try {
        if (std::unique_ptr<BuiltNavMesh> mesh = BuildBesideScene(scene))
            AddEntry(std::move(mesh), scene.Handle());
    } catch (const ContentException& e) {
        Debug::LogError(e.what());
    }
}

void RemoveScene(Scene scene) {
    auto& entries = S().entries;
    std::erase_if(entries,
                  [&](const Entry& e) { return e.sceneHandle != 0 && e.sceneHandle == scene.Handle(); });
}

}  // namespace

bool NavMesh::CalculatePath(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    path.ClearCorners();
    if (!IsFinite(sourcePosition) || !IsFinite(targetPosition)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    Mapped start;
    const BuiltNavMesh* mesh = MapOnAnyMesh(sourcePosition, nullptr, filter, start);
    if (mesh == nullptr) return false;
    Mapped end;
    if (!MapPoint(*mesh, targetPosition, mesh->MapExtents(), filter, end)) return false;

    State& s = S();
    const dtNavMeshQuery& query = mesh->Query();
    const float from[3] = {start.point.x, start.point.y, start.point.z};
    float to[3] = {end.point.x, end.point.y, end.point.z};
    int polygonCount = 0;
    const dtStatus found = query.findPath(start.polygon, end.polygon, from, to, &filter,
                                          s.pathPolygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) return false;
    bool partial = s.pathPolygons[static_cast<std::size_t>(polygonCount - 1)] != end.polygon;
    if (partial) {
        // The way ends as near to the target as the reachable polygons come.
        const float target[3] = {targetPosition.x, targetPosition.y, targetPosition.z};
        bool over = false;
        if (dtStatusFailed(query.closestPointOnPoly(
                s.pathPolygons[static_cast<std::size_t>(polygonCount - 1)], target, to, &over))) {
            return false;
        }
    }
    int cornerCount = 0;
    const dtStatus straight = query.findStraightPath(
        from, to, s.pathPolygons.data(), polygonCount, s.corners.data(), s.cornerFlags.data(),
        s.cornerPolygons.data(), &cornerCount, static_cast<int>(NavMeshPath::kMaxCorners));
    if (dtStatusFailed(straight) || cornerCount == 0) return false;
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) partial = true;
    for (int i = 0; i < cornerCount; ++i) {
        const float* c = &s.corners[static_cast<std::size_t>(i) * 3];
        path.corners_.emplace_back(c[0], c[1], c[2]);
    }
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    SetMiss(hit);
    if (!IsFinite(sourcePosition) || !(maxDistance >= 0.0f)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    Mapped best;
    const glm::vec3 half(maxDistance);
    const BuiltNavMesh* bestMesh = MapOnAnyMesh(sourcePosition, &half, filter, best);
    if (bestMesh == nullptr) return false;
    const float distance = std::sqrt(best.distanceSq);
    if (distance > maxDistance) return false;
    hit.position = best.point;
    hit.distance = distance;
    hit.mask = AreaMaskOf(*bestMesh, best.polygon);
    hit.hit = true;
    return true;
}

bool NavMesh::FindClosestEdge(const glm::vec3& sourcePosition, NavMeshHit& hit, int areaMask) {
    SetMiss(hit);
    if (!IsFinite(sourcePosition)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    Mapped start;
    const BuiltNavMesh* mesh = MapOnAnyMesh(sourcePosition, nullptr, filter, start);
    if (mesh == nullptr) return false;

    const float centre[3] = {start.point.x, start.point.y, start.point.z};
    // Any border of the mesh lies within its bounds' diagonal; the search itself stops at the
    // nearest border it has found.
    const float reach = glm::length(mesh->BoundsMax() - mesh->BoundsMin()) + 1.0f;
    float distance = reach;
    float edge[3] = {centre[0], centre[1], centre[2]};
    float ignoredNormal[3];
    if (dtStatusFailed(mesh->Query().findDistanceToWall(start.polygon, centre, reach, &filter, &distance,
                                                        edge, ignoredNormal)) ||
        !(distance < reach)) {
        return false;
    }
    const glm::vec3 edgePoint(edge[0], edge[1], edge[2]);
    // Detour's own normal is undefined when the point lies on the border; work it out here, flat,
    // from the point towards the surface, and never let a zero length through.
    glm::vec3 normal = FlatUnit(start.point - edgePoint);
    if (normal == glm::vec3(0.0f)) normal = FlatUnit(start.point - sourcePosition);
    if (normal == glm::vec3(0.0f)) normal = WallNormalAt(*mesh, start.polygon, edgePoint, filter);
    if (normal == glm::vec3(0.0f)) normal = FlatUnit(PolygonCentre(*mesh, start.polygon) - edgePoint);
    hit.position = edgePoint;
    hit.normal = normal;
    hit.distance = distance;
    hit.mask = AreaMaskOf(*mesh, start.polygon);
    hit.hit = true;
    return true;
}

int NavMesh::AddNavMeshData(const NavMeshSource& source) {
    return AddEntry(BuiltNavMesh::Build(source), 0);
}

bool NavMesh::RemoveNavMeshData(int id) {
    return std::erase_if(S().entries, [id](const Entry& e) { return e.id == id; }) > 0;
}

void NavMesh::RemoveAllNavMeshData() {
    S().entries.clear();
}

int NavMesh::NavMeshDataCount() {
    return static_cast<int>(S().entries.size());
}

namespace detail {

void StartNavMeshes() {
    State& s = S();
    s.entries.clear();
    s.staged.clear();
    s.sceneStaged = SceneManager::SceneStaged().Add([](Scene scene) { StageScene(scene); });
    s.sceneLoaded =
        SceneManager::SceneLoaded().Add([](Scene scene, LoadSceneMode) { LoadBesideScene(scene); });
    s.sceneUnloaded = SceneManager::SceneUnloaded().Add([](Scene scene) { RemoveScene(scene); });
}

void StopNavMeshes() {
    State& s = S();
    s.sceneStaged = Subscription();
    s.sceneLoaded = Subscription();
    s.sceneUnloaded = Subscription();
    s.entries.clear();
    s.staged.clear();
}

}  // namespace detail

}  // namespace Smeltry
