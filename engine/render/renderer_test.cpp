#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/trellin.h"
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

    Material& own = a->material();
    EXPECT_EQ(&own, &a->material());  // made on first access only
    EXPECT_FLOAT_EQ(own.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(own.Name(), "Wall (Instance)");
    own.SetFloat("_Glossiness", 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterial().get(), &own);  // the renderer now draws with its own copy

    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasMaterialInstance());
    EXPECT_FLOAT_EQ(a->material().GetFloat("_Glossiness"), 0.5f);
}

TEST_F(RendererTest, RendererWithoutMaterialGetsAnEmptyOne) {
    auto* r = Trellin::Create("R")->AddComponent<Renderer>();
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    EXPECT_FALSE(r->material().HasColor(Shader::PropertyToID("_Color")));
    EXPECT_EQ(r->material().GetColor("_Color"), Color());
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
    mesh->SetBlendShapeWeight(2, 75.0f);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(2), 75.0f);
    for (int index : {-1, 3}) {
        EXPECT_THROW(mesh->SetBlendShapeWeight(index, 1.0f), ArgumentOutOfRangeException);
        EXPECT_THROW(static_cast<void>(mesh->GetBlendShapeWeight(index)), ArgumentOutOfRangeException);
    }
}

}  // namespace
}  // namespace Smeltry
