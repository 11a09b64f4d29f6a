/*
 * Checks how a mesh reference in a scene file resolves. The test writes a mesh, a sprite and two
 * scenes that differ in which of these the filter names, then loads both scenes. One must load and
 * give the mesh, the other must fail with an error in the log.
 */
#include "engine/render/mesh_filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/asset_database.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

using MeshFilterTest = Testing::ContentRootFixture;

TEST_F(MeshFilterTest, NamesAMeshAssetAndRefusesAnyOtherAsset) {
    Write("Meshes/Quad.asset.json", R"({"type": "Mesh", "fields": {}})");
    Write("Sprites/Dot.asset.json", R"({"type": "Sprite", "fields": {}})");
    Write("Game/Scenes/Decal.smeltry", R"({"objects": [{"name": "Decal", "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": {"path": "Meshes/Quad.asset.json"}}}]}]})");
    Write("Game/Scenes/Bad.smeltry", R"({"objects": [{"name": "Decal", "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": {"path": "Sprites/Dot.asset.json"}}}]}]})");

    const Scene scene = SceneManager::LoadScene("Game/Scenes/Decal", LoadSceneMode::Single);
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    auto* filter = scene.GetRootTrellins()[0]->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // Compares pointers: the filter must hold the very instance that the database returns for this
    // path.
    EXPECT_EQ(filter->sharedMesh(), AssetDatabase::LoadAtPath("Meshes/Quad.asset.json"));
    filter->SetSharedMesh(nullptr);
    EXPECT_EQ(filter->sharedMesh(), nullptr);

    // A reference to the wrong type of asset fails the whole load, not just the field.
    EXPECT_FALSE(SceneManager::LoadScene("Game/Scenes/Bad", LoadSceneMode::Additive).IsValid());
    EXPECT_THAT(log.Errors(), ::testing::Contains(::testing::HasSubstr(R"(is not a Mesh)")));
}

}  // namespace
}  // namespace Smeltry
