/*
 * Checks that a pipeline loaded from asset data resolves its shader and material, and that a
 * screenshot request carries the right path and size. The first test writes small asset files,
 * loads a pipeline that refers to them and reads it back; the second looks at the recorded capture
 * requests.
 */
#include "core/rendering/grimhollow_render_pipeline_asset.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"
#include "core/rendering/screenshot.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Core::Rendering {
namespace {

using GrimhollowRenderPipelineAssetTest = Config::Testing::ConfigFixture;

TEST_F(GrimhollowRenderPipelineAssetTest, ThePipelineHandsOutTheGamesShaderAndMaterial) {
    // Both referenced assets are written before the pipeline is loaded, so its paths have
    // something to resolve to.
    Write("Game/Rendering/Lit.asset.json", R"({"type": "Shader", "fields": {}})");
    Write("Game/Rendering/Default.asset.json", R"({"type": "MaterialAsset", "fields": {}})");
    auto* pipeline =
        Load<GrimhollowRenderPipelineAsset>("Game/Rendering/Pipeline.asset.json",
                                            R"({"type": "GrimhollowRenderPipelineAsset", "fields": {
        "GrimhollowDefaultShader": {"path": "Game/Rendering/Lit.asset.json"},
        "GrimhollowDefaultMaterial": {"path": "Game/Rendering/Default.asset.json"}}})");
    ASSERT_NE(pipeline, nullptr);
    // Reading through the base type shows that the getters override the engine's virtual ones.
    const Smeltry::RenderPipelineAsset& base = *pipeline;
    ASSERT_NE(base.defaultShader(), nullptr);
    EXPECT_EQ(base.defaultShader()->AssetPath(), "Assets/Game/Rendering/Lit.asset.json");
    ASSERT_NE(base.defaultMaterial(), nullptr);
    EXPECT_EQ(base.defaultMaterial()->AssetPath(), "Assets/Game/Rendering/Default.asset.json");
}

using ScreenshotTest = Smeltry::Testing::EngineFixture;

TEST_F(ScreenshotTest, CapturesIntoTheAssetsFolderAtTheGivenSize) {
    auto* tool = Smeltry::Trellin::Create("Tools")->AddComponent<Screenshot>();
    tool->TakeScreenshot("HubVista", 4);
    // The name HubVista becomes Assets/HubVista.png, and the size 4 passes through unchanged.
    ASSERT_EQ(Smeltry::ScreenCapture::Requests().size(), 1u);
    EXPECT_EQ(Smeltry::ScreenCapture::Requests()[0].path, "Assets/HubVista.png");
    EXPECT_EQ(Smeltry::ScreenCapture::Requests()[0].superSize, 4);
}

}  // namespace
}  // namespace Grimhollow::Core::Rendering
