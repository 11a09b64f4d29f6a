#include "core/startup/headless_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input_mapping.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow {
namespace {

// The runner's own path, on the bundled content.
TEST(HeadlessRunnerTest, BootsTheBundledContentAndRunsTheFrames) {
    Smeltry::Testing::LogCapture log;
    RunOptions options;
    options.frames = 10;
    EXPECT_EQ(RunHeadless(options), 0);
    EXPECT_TRUE(log.Contains("Ran 10 frames"));
    EXPECT_FALSE(Smeltry::Input::InputMapping::IsReady()) << "the run tears its input players down again";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(HeadlessRunnerTest, WithADataDirectoryANewGameIsWritten) {
    Smeltry::Testing::LogCapture log;
    const auto root = std::filesystem::temp_directory_path() / "grimhollow_runner_data";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    RunOptions options;
    options.frames = 60;
    options.dataPath = root.string();
    EXPECT_EQ(RunHeadless(options), 0);
    EXPECT_TRUE(std::filesystem::exists(root / "save.json")) << "the first run of a new player writes a new game";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    std::filesystem::remove_all(root);
}

TEST(HeadlessRunnerTest, ABadInputScriptOrMissingContentStopsTheRun) {
    Smeltry::Testing::LogCapture log;
    const auto root = std::filesystem::temp_directory_path() / "grimhollow_runner_test";
    std::filesystem::create_directories(root);
    std::ofstream(root / "bad_script.json") << "{ not json";
    RunOptions badScript;
    badScript.frames = 1;
    badScript.inputScript = (root / "bad_script.json").string();
    EXPECT_EQ(RunHeadless(badScript), 1);
    RunOptions noContent;
    noContent.frames = 1;
    noContent.contentPath = root.string();
    EXPECT_EQ(RunHeadless(noContent), 1);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Grimhollow
