/*
 * Writes navigation mesh sources as files, loads and builds them, and checks either the refusal or
 * the mesh that results. Most of the work goes through Refusal, which turns a thrown
 * ContentException into a value the tests can compare by file, field and reason. Other tests reach
 * the same checks through a scene load, at once and over frames, and through a source made in
 * code. The table tests reuse one file path, so they unload the assets after each case.
 */
#include "engine/navmesh/nav_mesh_source.h"

#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/asset_database.h"
#include "engine/data/async_operation.h"
#include "engine/data/content_exception.h"
#include "engine/navmesh/nav_mesh.h"
#include "engine/navmesh/nav_mesh_test_support.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

using Testing::Floor;
using Testing::SourceJson;
using Testing::SourceMesh;

// Lies beside "Game/Scenes/Yard.smeltry", so the same file serves the direct loads and the scene
// load.
constexpr const char* kFile = "Game/Scenes/Yard.navmesh.asset.json";

class NavMeshSourceTest : public Testing::ContentRootFixture {
  protected:
    // Loads and builds the file as the scene loading does; returns the build's refusal.
    std::optional<ContentException> Refusal(const std::string& text) {
        Write(kFile, text);
        try {
            // Faults come from two stages, both caught here: Load refuses bad files and settings,
            // while AddNavMeshData also refuses sources that leave nothing to walk on. A null
            // source gives no refusal either, so tests that expect success go on to query the
            // mesh.
            if (NavMeshSource* source = NavMeshSource::Load(kFile)) NavMesh::AddNavMeshData(*source);
        } catch (const ContentException& e) {
            return e;
        }
        return std::nullopt;
    }
};

TEST_F(NavMeshSourceTest, BadSourcesAreRefusedNamingTheFileAndTheField) {
    const SourceMesh floor = Floor(0, 0, 4, 4);
    // Three different corners on one line: no index repeats, so it takes the area test to refuse
    // the triangle.
    SourceMesh collinear = floor;
    collinear.vertices[2] = {2, 0, 2};
    collinear.vertices[1] = {1, 0, 1};
    collinear.triangles = {0, 1, 2};
    // An upright wall in the plane z = 0. Its triangles have area and its depth is raised to one
    // cell, so it passes Check and is refused by the build itself.
    const SourceMesh wallOnly{0, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}, {0, 1, 2, 0, 2, 3}};
    // Thirty floors of 200 m a side, one over another: within the grid, but far too much to voxelise.
    std::vector<SourceMesh> stacked;
    // A side is 200 / 0.1 = 2000 cells, below the limit of 2048, and the top floor at 87 m is 1740
    // layers up. One triangle for each floor already covers 30 * 4 million cells, above the
    // 67108864 allowed.
    for (int i = 0; i < 30; ++i) stacked.push_back(Floor(0, 0, 200, 200, static_cast<float>(i) * 3.0f));

    struct Case {
        const char* name;
        std::string text;
        const char* field;
        const char* reason;
    };
    // Figures in the reasons come from cells of 0.1 m across and 0.05 m up: 127 * 0.1 = 12.7, 3 *
    // 0.05 = 0.15, 2000000 / 0.1 = 20000000 and 1000 / 0.05 = 20000. The repeated corner is
    // reported at index 3, where the second triangle starts. The single vertex also makes a
    // triangle without area, but the vertex count is tested first. The floor of 0.6 m is 6 cells
    // wide, and the radius and edge take 6 from each side.
    const Case cases[] = {
        {"no meshes", SourceJson({}), "meshes", "needs at least one mesh"},
        {"two indices", SourceJson({{0, floor.vertices, {0, 1}}}), "meshes[0].triangles",
         "needs three indices for each triangle; found 2"},
        {"index past the vertices", SourceJson({{0, floor.vertices, {0, 1, 7}}}), "meshes[0].triangles[2]",
         "the index 7 is outside the 4 vertices"},
        {"negative index", SourceJson({{0, floor.vertices, {0, -1, 2}}}), "meshes[0].triangles[1]",
         "the index -1 is outside the 4 vertices"},
        {"repeated corner", SourceJson({floor, {0, floor.vertices, {0, 1, 2, 3, 3, 1}}}),
         "meshes[1].triangles[3]", "the triangle (3, 3, 1) has no area"},
        {"corners in a line", SourceJson({collinear}), "meshes[0].triangles[0]", "has no area"},
        {"too few vertices", SourceJson({{0, {{0, 0, 0}}, {0, 0, 0}}}), "meshes[0].vertices",
         "needs at least three vertices"},
        {"no triangles", SourceJson({{0, floor.vertices, {}}}), "meshes[0].triangles",
         "needs at least one triangle"},
        {"area out of range", SourceJson({{16, floor.vertices, floor.triangles}}), "meshes[0].area",
         "must be from 0 to 15"},
        {"negative radius", SourceJson({floor}, "\"agentRadius\": -1, "), "agentRadius", "must be 0 or more"},
        {"radius of many cells", SourceJson({floor}, "\"agentRadius\": 13, "), "agentRadius",
         "must be at most 127 cellSizes (12.7)"},
        {"agent lower than three cells", SourceJson({floor}, "\"agentHeight\": 0.1, "), "agentHeight",
         "must be from 3 to 255 cellHeights (0.15 to 12.75)"},
        {"climb above the agent", SourceJson({floor}, "\"agentClimb\": 3, "), "agentClimb",
         "must be from 0 to agentHeight"},
        {"upright slope", SourceJson({floor}, "\"agentMaxSlope\": 90, "), "agentMaxSlope",
         "must be from 0 to below 90 degrees"},
        {"no cell size", SourceJson({floor}, "\"cellSize\": 0, "), "cellSize", "must be above 0"},
        {"no cell height", SourceJson({floor}, "\"cellHeight\": -0.1, "), "cellHeight", "must be above 0"},
        {"too wide", SourceJson({Floor(-1e6f, 0, 1e6f, 10)}), "cellSize",
         "the meshes span 20000000 by 100 cells; at most 2048 a side"},
        {"too tall", SourceJson({floor, Floor(0, 0, 1, 1, 1000)}), "cellHeight",
         "the meshes span 20000 cellHeights from the lowest to the highest vertex; at most 8000"},
        {"too much to voxelise", SourceJson(stacked), "meshes",
         "the triangles cover more than 67108864 cells"},
        {"nothing walkable", SourceJson({wallOnly}), "meshes", "no surface is walkable for the agent"},
        {"floor too small for the agent", SourceJson({Floor(0, 0, 0.6f, 0.6f)}), "meshes",
         "no surface is walkable for the agent"},
        {"unknown field", "{\"type\": \"NavMeshSource\", \"fields\": {\"agentSpeed\": 2}}", "agentSpeed",
         "type NavMeshSource has no field \"agentSpeed\""},
        {"vertex not three numbers",
         "{\"type\": \"NavMeshSource\", \"fields\": {\"meshes\": [{\"vertices\": [[1, 2]]}]}}",
         "meshes[0].vertices[0]", "expected an array of 3 numbers"},
        {"cut short", SourceJson({floor}).substr(0, 60), "", "the file is not valid JSON"},
        {"another record", "{\"type\": \"Sprite\", \"fields\": {}}", "type",
         "the record is not a NavMeshSource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ContentException> refusal = Refusal(c.text);
        // Has to be fatal, because the lines below dereference the optional.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->File(), kFile);
        EXPECT_EQ(refusal->FieldPath(), c.field);
        // Matched as a part of the reason, so a case may give just its telling words.
        EXPECT_NE(refusal->Reason().find(c.reason), std::string::npos) << refusal->what();
        // A refused source must not leave a mesh registered.
        EXPECT_EQ(NavMesh::NavMeshDataCount(), 0);
        // The next case writes other text to the same path, so the record loaded for this one has
        // to go first.
        AssetDatabase::UnloadAll();
    }
}

// Measures how far the walkable mesh stays inside a floor that starts at x = 0. A radius of 0.25 m
// takes 3 cells, or 0.3 m, and the edge cell makes it 0.4 m.
TEST_F(NavMeshSourceTest, TheAgentsRadiusKeepsTheMeshOffTheBorder) {
    struct Case {
        const char* radius;
        float border;
    };
    // Cells of 0.1 m: the radius is rounded up to whole cells, and the floor's outermost cells
    // count as the edge of a drop.
    const Case cases[] = {{"0", 0.1f}, {"0.25", 0.4f}, {"0.5", 0.6f}, {"1", 1.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const std::optional<ContentException> refusal =
            Refusal(SourceJson({Floor(0, 0, 4, 4)}, std::string("\"agentRadius\": ") + c.radius + ", "));
        ASSERT_FALSE(refusal.has_value()) << refusal->what();
        NavMeshHit hit;
        // The point lies west of the floor and halfway along it, so the nearest mesh point is
        // straight east and its x is the width of the border.
        ASSERT_TRUE(NavMesh::SamplePosition({-2, 0, 2}, hit, 10.0f, NavMesh::AllAreas));
        EXPECT_NEAR(hit.position.x, c.border, 1e-3f);
        // Without this the mesh of the first case, whose border is nearest to the sampled point,
        // would answer for the later radii too.
        NavMesh::RemoveAllNavMeshData();
        AssetDatabase::UnloadAll();
    }
}

// Builds the JSON block that follows the marker in the content format document, so the example
// there cannot drift from what the loader accepts.
TEST_F(NavMeshSourceTest, TheDocumentedExampleBuilds) {
    std::ifstream in(std::string(GRIMHOLLOW_SOURCE_DIR) + "/docs/content-format.md");
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string text = doc.str();
    // If the document cannot be opened the text is empty, and the assertion on the marker reports
    // it.
    const auto marker = text.find("<!-- example: NavMeshSource -->");
    ASSERT_NE(marker, std::string::npos);
    // The 8 is the length of the opening fence with its line break, so the JSON starts right after
    // it.
    const auto open = text.find("```json\n", marker) + 8;
    const std::optional<ContentException> refusal = Refusal(text.substr(open, text.find("```", open) - open));
    ASSERT_FALSE(refusal.has_value()) << refusal->what();
    NavMeshHit hit;
    // The documented example therefore has to keep walkable ground within 1.5 m of (0, 1, 0).
    EXPECT_TRUE(NavMesh::SamplePosition({0, 1, 0}, hit, 1.5f, NavMesh::AllAreas));
}

// Zombies that can never find their way make no level: the scene does not load, at once or on a
// later frame, and nothing of it is left.
TEST_F(NavMeshSourceTest, ABadSourceBesideASceneFailsTheScenesLoadNamingTheFileAndTheField) {
    Write("Game/Scenes/Yard.smeltry", "{\"objects\": [{\"name\": \"Gate\"}]}");
    Write(kFile, SourceJson({{0, Floor(0, 0, 4, 4).vertices, {0, 1, 9}}}));
    // Both ways of loading must report this same text, one in the log and the other on the
    // operation.
    const std::string refusal =
        "Cannot load \"Game/Scenes/Yard.navmesh.asset.json\": object \"Yard.navmesh\", field "
        "\"meshes[0].triangles[2]\": the index 9 is outside the 4 vertices";

    EXPECT_FALSE(SceneManager::LoadScene("Game/Scenes/Yard").IsValid());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors().front(), refusal);

    log.Clear();
    const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Game/Scenes/Yard");
    RunFrames(3);
    // A failed load counts as done too; the error text is what tells it from a success.
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->error(), refusal);
    EXPECT_FALSE(SceneManager::GetSceneByPath("Game/Scenes/Yard").IsValid());
    // The scene's own object must be gone as well, although the scene file itself has no fault.
    EXPECT_EQ(Trellin::Find("Gate"), nullptr);
    EXPECT_EQ(NavMesh::NavMeshDataCount(), 0);
}

TEST_F(NavMeshSourceTest, ASourceMadeInCodeIsNamedByItsName) {
    NavMeshSource source;
    source.SetName("Arena");
    // The corners give an upward normal, (0, 16, 0) before scaling, so the triangle is a floor and
    // not a ceiling.
    source.meshes.push_back({0, {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, {0, 1, 2}});
    // A comparison with NaN is false, so this is refused because the check is written as "not
    // above 0".
    source.cellSize = std::numeric_limits<float>::quiet_NaN();
    try {
        NavMesh::AddNavMeshData(source);
        FAIL() << "a cell size that is not a number must be refused";
    } catch (const ContentException& e) {
        // There is no object part here, since the name already stands in the file's place.
        EXPECT_EQ(std::string(e.what()), "Cannot load \"Arena\": field \"cellSize\": must be above 0");
    }
    source.cellSize = 0.1f;
    const int id = NavMesh::AddNavMeshData(source);
    EXPECT_EQ(NavMesh::NavMeshDataCount(), 1);
    EXPECT_TRUE(NavMesh::RemoveNavMeshData(id));
    // An id is good for one removal; a second one reports false and changes nothing.
    EXPECT_FALSE(NavMesh::RemoveNavMeshData(id));
    EXPECT_EQ(NavMesh::NavMeshDataCount(), 0);
}

}  // namespace
}  // namespace Smeltry
