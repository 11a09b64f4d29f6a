/*
 * Checks that pipeline settings are brought into range both through the setters and when loaded
 * from a content file, and that the choice of current pipeline ends with the run. The content
 * fixture supplies the file written by the loading test and the settings for restarting the
 * application.
 */
#include "engine/render/render_pipeline_asset.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/app/application.h"
#include "engine/data/asset_database.h"
#include "engine/render/graphics_settings.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

using RenderPipelineAssetTest = Testing::ContentRootFixture;

TEST_F(RenderPipelineAssetTest, SettingsAreKeptWithinWhatThePipelineCanRender) {
    struct Case {
        float scale;
        float expectedScale;
        int samples;
        int expectedSamples;
        int cascades;
        int expectedCascades;
        float distance;
        float expectedDistance;
    };
    // The rows cover values in range, above it, below it and NaN. Sample counts between two steps
    // fall to the lower one (7 to 4, 3 to 2), while a distance of 1000 stays, having no upper
    // limit.
    const Case cases[] = {
        {1.2f, 1.2f, 4, 4, 2, 2, 30.0f, 30.0f},
        {0.7f, 0.7f, 1, 1, 1, 1, 0.0f, 0.0f},
        {3.0f, 2.0f, 16, 8, 9, 4, 1000.0f, 1000.0f},
        {0.0f, 0.1f, 3, 2, 0, 1, -5.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.1f, -2, 1, -1, 1, std::numeric_limits<float>::quiet_NaN(),
         0.0f},
        {1.0f, 1.0f, 7, 4, 4, 4, 18.0f, 18.0f},
    };
    for (const Case& c : cases) {
        // A fresh asset for each case, so no value carries over from the row before.
        RenderPipelineAsset pipeline;
        pipeline.SetRenderScale(c.scale);
        pipeline.SetMsaaSampleCount(c.samples);
        pipeline.SetShadowCascadeCount(c.cascades);
        pipeline.SetShadowDistance(c.distance);
        EXPECT_FLOAT_EQ(pipeline.renderScale(), c.expectedScale) << c.scale;
        EXPECT_EQ(pipeline.msaaSampleCount(), c.expectedSamples) << c.samples;
        EXPECT_EQ(pipeline.shadowCascadeCount(), c.expectedCascades) << c.cascades;
        EXPECT_FLOAT_EQ(pipeline.shadowDistance(), c.expectedDistance) << c.distance;
    }
}

TEST_F(RenderPipelineAssetTest, ALoadedPipelineIsTheCurrentOneUntilItsRunEnds) {
    Write("Game/Rendering/Pipeline.asset.json", R"({"type": "RenderPipelineAsset", "fields": {
        "renderScale": 5, "msaaSampleCount": 4, "shadowCascadeCount": 2, "supportsSoftShadows": true,
        "rendererDataList": [
            {"rendererFeatures": [{"name": "SSAO"}, {"name": "Outline", "isActive": false}]},
            {"rendererFeatures": [{"name": "SSAO", "isActive": false}]}]}})");
    auto* pipeline =
        dynamic_cast<RenderPipelineAsset*>(AssetDatabase::LoadAtPath("Game/Rendering/Pipeline.asset.json"));
    // Stops the test here if loading failed, since the lines below dereference the pointer; the
    // logged errors say why.
    ASSERT_NE(pipeline, nullptr) << ::testing::PrintToString(log.Errors());
    // The file says 5; loading must have applied the same limit as the setter.
    EXPECT_FLOAT_EQ(pipeline->renderScale(), 2.0f);
    EXPECT_EQ(pipeline->msaaSampleCount(), 4);
    EXPECT_EQ(pipeline->shadowCascadeCount(), 2);
    EXPECT_TRUE(pipeline->supportsSoftShadows());
    // Absent from the file, so the member's default remains.
    EXPECT_EQ(pipeline->mainLightShadowmapResolution(), 2048);
    ASSERT_EQ(pipeline->rendererDataList().size(), 2u);
    const auto& first = pipeline->rendererDataList()[0].rendererFeatures;
    ASSERT_EQ(first.size(), 2u);
    // The first feature gives no `isActive` and keeps its default, true; the second switches
    // itself off.
    EXPECT_TRUE(first[0].isActive);
    EXPECT_FALSE(first[1].isActive);

    // Loading alone does not select a pipeline; that takes the explicit call below.
    EXPECT_EQ(GraphicsSettings::currentRenderPipeline(), nullptr);
    GraphicsSettings::SetCurrentRenderPipeline(pipeline);
    EXPECT_EQ(GraphicsSettings::currentRenderPipeline(), pipeline);
    Application::Shutdown();
    Application::Initialize(MakeSettings());
    // Compared with null only; the old `pipeline` pointer is not used after the shutdown.
    EXPECT_EQ(GraphicsSettings::currentRenderPipeline(), nullptr);
}

}  // namespace
}  // namespace Smeltry
