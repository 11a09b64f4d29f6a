#include "engine/testing/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/durable_file.h"

namespace Smeltry::Testing {
namespace {

namespace fs = std::filesystem;

// The data directory a test gets when it names none: where the game writes its save file.
class EngineFixtureTest : public EngineFixture {};

TEST_F(EngineFixtureTest, ASaveLandsInATemporaryFolderOfTheTestsOwn) {
    const fs::path data = Application::persistentDataPath();
    ASSERT_FALSE(data.empty()) << "an empty data directory is the working directory";
    EXPECT_EQ(fs::relative(data, fs::temp_directory_path()).begin()->string().rfind("grimhollow_data_", 0),
              0u)
        << data;
    DurableFile::WriteAtomically((data / "save.json").string(), "{}");
    EXPECT_TRUE(fs::exists(data / "save.json"));
}

}  // namespace
}  // namespace Smeltry::Testing
