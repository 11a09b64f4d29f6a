// Feeds arbitrary bytes to the navigation mesh source reader as a source record file: truncated,
// degenerate and huge sources must be refused with one ContentException, never crash, leak or
// throw anything else. Sources small enough to build quickly are built and queried as well, so the
// build and the queries see whatever geometry gets past the checks.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/data/asset_database.h"
#include "engine/data/content_exception.h"
#include "engine/navmesh/nav_mesh.h"
#include "engine/navmesh/nav_mesh_source.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"

namespace {

using namespace Smeltry;

constexpr const char* kFile = "Game/Scenes/Fuzz.navmesh.asset.json";
// Builds stay within this many cells a side and triangles, to keep each input fast.
constexpr float kBuildCells = 128.0f;
constexpr std::size_t kBuildTriangles = 512;

std::filesystem::path g_root;

void Boot() {
    Debug::SetPrintLevel(LogLevel::None);
    RegisterEngineTypes();
    g_root = std::filesystem::temp_directory_path() / "grimhollow_fuzz_navmesh";
    std::filesystem::create_directories(g_root / "Game/Scenes");
    ApplicationSettings settings;
    settings.contentPath = g_root.string();
    Application::Initialize(settings);
}

bool SmallEnoughToBuild(const NavMeshSource& source) {
    glm::vec3 lo(INFINITY);
    glm::vec3 hi(-INFINITY);
    std::size_t triangles = 0;
    for (const NavMeshSourceMesh& mesh : source.meshes) {
        triangles += mesh.triangles.size() / 3;
        for (const glm::vec3& v : mesh.vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
    }
    const float cells = std::max(hi.x - lo.x, hi.z - lo.z) / source.cellSize;
    return triangles <= kBuildTriangles && cells <= kBuildCells;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Queries from the source's own vertices: near the mesh, where the interesting answers are.
void Query(const NavMeshSource& source) {
    NavMeshPath path;
    NavMeshHit hit;
    const NavMeshSourceMesh& mesh = source.meshes.front();
    const glm::vec3 a = mesh.vertices.front();
    const glm::vec3 b = mesh.vertices.back();
    NavMesh::CalculatePath(a, b, NavMesh::AllAreas, path);
    for (const glm::vec3& corner : path.corners()) {
        if (!Finite(corner)) std::abort();
    }
    if (NavMesh::SamplePosition((a + b) * 0.5f, hit, 5.0f, NavMesh::AllAreas) && !Finite(hit.position))
        std::abort();
    if (NavMesh::FindClosestEdge(a, hit, NavMesh::AllAreas) &&
        (!Finite(hit.position) || !Finite(hit.normal) || !std::isfinite(hit.distance))) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool booted = (Boot(), true);
    (void)booted;
    {
        std::ofstream file(g_root / kFile, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::size_t before = ObjectRegistry::AliveCount();
    try {
        NavMeshSource* source = NavMeshSource::Load(kFile);
        if (source != nullptr && SmallEnoughToBuild(*source)) {
            NavMesh::AddNavMeshData(*source);
            Query(*source);
        }
    } catch (const ContentException&) {
        // A refused source is the expected outcome for most inputs.
    } catch (...) {
        std::abort();
    }
    NavMesh::RemoveAllNavMeshData();
    AssetDatabase::UnloadAll();
    if (ObjectRegistry::AliveCount() != before) std::abort();  // something of the input outlived it
    return 0;
}
