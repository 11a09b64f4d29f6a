/*
 * Checks how renderers share and copy materials, how LOD groups and baked lighting load from a
 * scene file and survive instantiation, that shader property ids are stable, and that blend shape
 * weights are limited to the shapes there are. The scene test needs the content fixture because it
 * writes its own file; the shader test needs no engine at all.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/exceptions.h"
#include "engine/render/lod_group.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

using RendererTest = Testing::EngineFixture;

TEST_F(RendererTest, MaterialIsAnInstanceMadeOnceFromTheSharedMaterial) {
    auto shared = std::make_shared<Material>("Wall");
    shared->SetFloat("_Glossiness", 0.5f);
    auto* a = Trellin::Create("A")->AddComponent<Renderer>();
    auto* b = Trellin::Create("B")->AddComponent<Renderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first access makes the copy; the checks below compare addresses to tell the copy from
    // the shared material.
    Material& own = a->material();
    EXPECT_EQ(&own, &a->material());  // made on first access only
    EXPECT_FLOAT_EQ(own.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(own.Name(), "Wall (Instance)");
    // Changing the copy must leave `shared` at 0.5, and with it what `b` draws with.
    own.SetFloat("_Glossiness", 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterial().get(), &own);  // the renderer now draws with its own copy

    // Assigning the shared material again drops the copy, so the next access starts from 0.5 and
    // not from the 1.0 set on the old one.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasMaterialInstance());
    EXPECT_FLOAT_EQ(a->material().GetFloat("_Glossiness"), 0.5f);
}

TEST_F(RendererTest, RendererWithoutMaterialGetsAnEmptyOne) {
    auto* r = Trellin::Create("R")->AddComponent<Renderer>();
    // Checked before `material()` is called, as that call creates the empty material.
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    EXPECT_FALSE(r->material().HasColor(Shader::PropertyToID("_Color")));
    // Reading a colour that was never set gives a default `Color`.
    EXPECT_EQ(r->material().GetColor("_Color"), Color());
}

using LODGroupTest = Testing::ContentRootFixture;

// A group lists its levels' renderers by id; the baked lighting travels with each renderer, also
// into a copy.
TEST_F(LODGroupTest, LevelsAndBakedLightingComeFromTheSceneFile) {
    // The group refers to renderers on child objects that come later in the file, so ids have to
    // be resolved across the whole scene. The `null` in the second level is there on purpose.
    Write("Game/Scenes/Yard.smeltry", R"({"objects": [{"name": "Crate",
        "components": [{"type": "LODGroup", "fields": {"lods": [
            {"renderers": [{"ref": "high"}]}, {"renderers": [{"ref": "low"}, null]}]}}],
        "children": [
          {"name": "High", "components": [{"type": "Renderer", "id": "high", "fields": {
            "lightProbeUsage": "Off", "lightmapIndex": 2, "lightmapScaleOffset": [0.5, 0.5, 0.25, 0],
            "realtimeLightmapIndex": 1, "realtimeLightmapScaleOffset": [1, 0.5, 0, 0.5]}}]},
          {"name": "Low", "components": [{"type": "Renderer", "id": "low"}]}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Yard").IsValid())
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    auto* group = Trellin::Find("Crate")->GetComponent<LODGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->lodCount(), 2);
    auto* high = Trellin::Find("High")->GetComponent<Renderer>();
    EXPECT_EQ(group->GetLODs()[0].renderers[0].Get(), high);
    EXPECT_EQ(group->GetLODs()[1].renderers[0].Get(), Trellin::Find("Low")->GetComponent<Renderer>());
    // The null entry keeps its place in the list as an empty reference.
    EXPECT_FALSE(group->GetLODs()[1].renderers[1]);

    EXPECT_EQ(high->lightProbeUsage(), LightProbeUsage::Off);
    EXPECT_EQ(high->lightmapIndex(), 2);
    EXPECT_EQ(high->lightmapScaleOffset(), glm::vec4(0.5f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(high->realtimeLightmapIndex(), 1);
    EXPECT_EQ(high->realtimeLightmapScaleOffset(), glm::vec4(1.0f, 0.5f, 0.0f, 0.5f));
    auto* low = Trellin::Find("Low")->GetComponent<Renderer>();
    // The file gives `Low` no fields, so it shows the defaults.
    EXPECT_EQ(low->lightProbeUsage(), LightProbeUsage::BlendProbes) << "unbaked defaults";
    EXPECT_EQ(low->lightmapIndex(), -1);
    EXPECT_EQ(low->lightmapScaleOffset(), glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));

    Trellin* copy = Instantiate(group->GetTrellin(), nullptr);
    auto* copiedGroup = copy->GetComponent<LODGroup>();
    // Searches below the copy's own transform, because the original `High` is still in the scene
    // under the same name.
    auto* copiedHigh = copy->GetTransform()->Find("High")->GetTrellin()->GetComponent<Renderer>();
    // References inside the copied tree must point to the copy's renderers, not back to the
    // original's.
    EXPECT_EQ(copiedGroup->GetLODs()[0].renderers[0].Get(), copiedHigh)
        << "the copy's levels list its own renderers";
    EXPECT_EQ(copiedHigh->lightmapScaleOffset(), high->lightmapScaleOffset());
}

TEST(ShaderTest, PropertyIdsAreStableAndDistinct) {
    const int color = Shader::PropertyToID("_Color");
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_NE(Shader::PropertyToID("_EmissionColor"), color);
}

using SkinnedMeshRendererTest = Testing::EngineFixture;

TEST_F(SkinnedMeshRendererTest, WeightsExistOnlyForTheMeshBlendShapes) {
    auto* mesh = Trellin::Create("Face")->AddComponent<SkinnedMeshRenderer>();
    mesh->SetBlendShapeCount(3);
    // With three shapes the valid indices are 0 to 2, so this is the last one.
    mesh->SetBlendShapeWeight(2, 75.0f);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(2), 75.0f);
    // The nearest indices outside the range on either side; both reading and writing must throw.
    for (int index : {-1, 3}) {
        EXPECT_THROW(mesh->SetBlendShapeWeight(index, 1.0f), ArgumentOutOfRangeException);
        EXPECT_THROW(static_cast<void>(mesh->GetBlendShapeWeight(index)), ArgumentOutOfRangeException);
    }
}

}  // namespace
}  // namespace Smeltry
