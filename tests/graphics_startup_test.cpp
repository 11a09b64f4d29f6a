/*
 * Boots the game headlessly with the safe-mode graphics switch, once as a PC build and once not,
 * and checks both the live render pipeline and the options written to disk. Boot drives one whole
 * run, from begin through the steps to the end, and returns a snapshot of the pipeline.
 * SavedOptions then searches the same data directory for the save, so a test has to call Boot
 * first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "engine/app/application.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline_asset.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;

// 576 frames, or eight seconds at 72 frames a second. It is both the run's frame limit and the
// length of the stepping loop in Boot.
constexpr int kGraphicsBootFrames = 72 * 8;

// A boot on an empty data directory, as the runner makes it with the given switches; the pipeline's
// state is read before the run ends, the save after.
class GraphicsStartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's directories.
        data = fs::temp_directory_path() /
               ("grimhollow_graphics_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // The defaults are values the safe-mode test rejects, such as a shadow distance of -1 where 0
    // is expected, so a snapshot that was never filled cannot pass there.
    struct Pipeline {
        float renderScale = 0.0f;
        int msaa = 0;
        bool mainLightShadows = true;
        float shadowDistance = -1.0f;
        Smeltry::AnisotropicFiltering anisotropic = Smeltry::AnisotropicFiltering::ForceEnable;
    };

    Pipeline Boot(bool pcBuild) {
        RunOptions options;
        options.frames = kGraphicsBootFrames;
        options.dataPath = data.string();
        options.pcBuild = pcBuild;
        options.commandLineArgs = {"grimhollow", "-graphics-safe-mode"};
        Pipeline seen;
        EXPECT_TRUE(BeginRun(options));
        for (int i = 0; i < kGraphicsBootFrames; ++i) Smeltry::Application::Step();
        if (const Smeltry::RenderPipelineAsset* pipeline =
                Smeltry::GraphicsSettings::currentRenderPipeline()) {
            // Filled by position, so the order has to follow the fields of Pipeline.
            seen = {pipeline->renderScale(), pipeline->msaaSampleCount(),
                    pipeline->supportsMainLightShadows(), pipeline->shadowDistance(),
                    Smeltry::QualitySettings::anisotropicFiltering()};
        } else {
            ADD_FAILURE() << "no render pipeline in use";
        }
        EXPECT_EQ(EndRun(), 0);
        return seen;
    }
    nlohmann::json SavedOptions() const {
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.path().filename() == "save.json") {
                std::ifstream in(entry.path());
                return nlohmann::json::parse(
                    std::string(std::istreambuf_iterator<char>(in), {}))["optionsData"];
            }
        }
        ADD_FAILURE() << "no save written";
        return {};
    }

    fs::path data;
};

TEST_F(GraphicsStartupTest, APcBuildInSafeModeStoresAndAppliesTheLowestLevel) {
    const Pipeline pipeline = Boot(true);
    EXPECT_FLOAT_EQ(pipeline.renderScale, 0.7f);
    EXPECT_EQ(pipeline.msaa, 1);
    EXPECT_FALSE(pipeline.mainLightShadows);
    EXPECT_EQ(pipeline.shadowDistance, 0.0f);
    EXPECT_EQ(pipeline.anisotropic, Smeltry::AnisotropicFiltering::Disable);
    const nlohmann::json options = SavedOptions();
    EXPECT_EQ(options["presetGraphicsLevel"], -1);
    EXPECT_EQ(options["renderScalePercentage"], 70);
    // The live pipeline reports a sample count of 1 where the save holds 0, so the stored number
    // is not itself a sample count.
    EXPECT_EQ(options["msaa"], 0);
    EXPECT_EQ(options["shadowQuality"], 0);
    EXPECT_EQ(options["postProcessing"], false);
    EXPECT_EQ(options["ssao"], false);
    EXPECT_EQ(options["anisotropicFiltering"], 0);
}

TEST_F(GraphicsStartupTest, WithoutThePcBuildTheSwitchAppliesNothingGraphic) {
    const Pipeline pipeline = Boot(false);
    EXPECT_NE(pipeline.renderScale, 0.7f);
    EXPECT_NE(pipeline.shadowDistance, 0.0f);
    const nlohmann::json options = SavedOptions();
    EXPECT_EQ(options["presetGraphicsLevel"], 2);
    EXPECT_EQ(options["renderScalePercentage"], 120);
}

}  // namespace
}  // namespace Grimhollow
