#include "engine/testing/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/isolated_run.h"

namespace Smeltry::Testing {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryDirectoryTest, GoesWithWhatItHoldsAndTakesTheProcessFolderWithTheLast) {
    fs::path folder;
    {
        const TemporaryDirectory directory("grimhollow_probe");
        folder = directory.Path();
        ASSERT_TRUE(fs::is_directory(folder));
        fs::create_directories(folder / "platform");
        std::ofstream(folder / "platform" / "online_state.json") << "{}";
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(folder.parent_path())) << "the process folder is left empty";
}

// A test process writes only into folders of its own and leaves none of them behind: the data
// directory of every engine test (a death test's dying child included), the temporary content
// roots, the online service's folder.
TEST(TemporaryDirectoryTest, ATestProcessLeavesNothingInTheTemporaryOrWorkingDirectory) {
    const IsolatedRun run = RunIsolated(
        "OnlineServiceTest.CloudStorageLivesUnderTheDataDirectory:OnlineServiceTest.StateSurvivesARestart*:"
        "GradientTest.*:InstantiateTest.*:EngineFixtureTest.*:RefDeathTest.*");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.leftovers, std::vector<std::string>{});
}

}  // namespace
}  // namespace Smeltry::Testing
