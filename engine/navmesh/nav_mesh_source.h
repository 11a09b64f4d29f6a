#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/data/asset.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// One walkable mesh of a navigation mesh source, in world space: `vertices`, and `triangles` as
// three vertex indices each. A triangle's walkable side is the one its vertices turn clockwise
// around when seen from it (the engine's front faces); seen from below it is a ceiling. Steeper
// triangles than the agent may climb are obstacles. `area` (0 to 15) is the navigation area the
// mesh's walkable surface belongs to, which area masks select.
struct NavMeshSourceMesh {
    SMELTRY_TYPE(NavMeshSourceMesh, void)
  public:
    int area = 0;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    static void Describe(TypeBuilder<NavMeshSourceMesh>& t);
};

// What a navigation mesh is built from: the agent it serves, the voxel size of the build and the
// walkable meshes. A record file (`.asset.json`, type "NavMeshSource"); the one beside a scene
// ("Game/Scenes/X.navmesh.asset.json" for "Game/Scenes/X.smeltry") is built when that scene loads.
class NavMeshSource final : public Asset {
    SMELTRY_TYPE(NavMeshSource, Asset)

  public:
    NavMeshSource() = default;
    static void Describe(TypeBuilder<NavMeshSource>& t);

    // Navigation areas are 0 to 15; area masks have one bit for each.
    static constexpr int kAreaCount = 16;
    // Limits that keep a hostile or mistaken source from exhausting memory or time: cells a side
    // of the build grid, voxel layers from the lowest to the highest vertex, triangles and
    // vertices altogether, and grid cells all triangles together may cover.
    static constexpr int kMaxGridCells = 2048;
    static constexpr int kMaxGridLayers = 8000;
    static constexpr std::size_t kMaxTriangles = 262144;
    static constexpr std::size_t kMaxVertices = 262144;
    static constexpr double kMaxRasterCells = 64.0 * 1024.0 * 1024.0;

    // The source file that sits beside a scene, from its scene path ("Game/Scenes/X") or asset
    // path ("Assets/Game/Scenes/X.smeltry").
    static std::string PathBesideScene(std::string_view scenePath);

    // Loads the record at `relativePath` through the asset database and checks it. Throws
    // ContentException naming the file and the field at fault; null when there is no such file.
    static NavMeshSource* Load(const std::string& relativePath);

    // Throws ContentException naming the file (the record's own, or its name for a source made in
    // code) and the field when the source cannot make a navigation mesh: settings out of range, a
    // mesh without triangles, an index outside its vertices, a triangle without area, more than
    // the limits above.
    void Check() const;

    // The file named in errors: the record's path under the content root, or its name.
    std::string FileName() const;

    // The agent: its radius, height, the highest step it climbs (metres) and the steepest slope
    // it walks (degrees, below 90).
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // The voxel size of the build across and up, metres. Smaller follows the meshes closer and
    // costs more; the grid may have at most kMaxGridCells a side.
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    std::vector<NavMeshSourceMesh> meshes;
};

}  // namespace Smeltry
