/*
 * Drives the remote configuration service through fetches and checks what its getters return
 * afterwards. A test points the service at a JSON file in a temporary folder, or at none, calls
 * FetchConfigs and then runs a frame so that the answer can arrive. The fixture's listener appends
 * the status of each answer to a vector, which shows both how many answers came and what they
 * were. Statuses and values are up to date only after RunFrames.
 */
#include "engine/remoteconfig/remote_config_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"

namespace Smeltry {
namespace {

class RemoteConfigServiceTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        // Made before the base set-up and released after the base tear-down, so the folder exists
        // for the whole time between them.
        folder = std::make_unique<Testing::TemporaryDirectory>("grimhollow_remote_config");
        EngineFixture::SetUp();
        listener = RemoteConfigService::FetchCompleted().Add(
            [this](const ConfigResponse& response) { statuses.push_back(response.status); });
    }
    void TearDown() override {
        // The callback captures this fixture and writes to its statuses, so it is removed before
        // anything else is torn down.
        listener.Unsubscribe();
        EngineFixture::TearDown();
        folder.reset();
    }

    std::string WriteConfig(const std::string& name, const std::string& text) {
        const auto path = folder->Path() / name;
        // The stream is a temporary: the file is flushed and closed at the end of this statement,
        // before its path is handed out. A file of the same name is overwritten.
        std::ofstream(path) << text;
        return path.string();
    }

    std::unique_ptr<Testing::TemporaryDirectory> folder;
    std::vector<ConfigRequestStatus> statuses;
    Subscription listener;
};

TEST_F(RemoteConfigServiceTest, AFetchAnswersOnALaterFrameWithTheFilesValues) {
    RemoteConfigService::UseConfigFile(
        WriteConfig("config.json", R"({"flag": true, "name": "Night", "count": 7, "ratio": 0.5})"));
    RemoteConfigService::FetchConfigs();
    EXPECT_TRUE(statuses.empty()) << "nothing answers in the frame of the request";
    EXPECT_FALSE(RemoteConfigService::HasKey("flag"));
    // One frame is enough because latencyFrames defaults to 1.
    RunFrames(1);
    ASSERT_EQ(statuses, std::vector<ConfigRequestStatus>{ConfigRequestStatus::Success});
    EXPECT_TRUE(RemoteConfigService::GetBool("flag"));
    EXPECT_EQ(RemoteConfigService::GetString("name"), "Night");
    EXPECT_EQ(RemoteConfigService::GetLong("count"), 7);
    EXPECT_DOUBLE_EQ(RemoteConfigService::GetDouble("ratio"), 0.5);
}

TEST_F(RemoteConfigServiceTest, MissingKeysAndOtherTypesGiveTheDefault) {
    RemoteConfigService::UseConfigFile(WriteConfig("config.json", R"({"flag": "yes", "name": 3})"));
    RemoteConfigService::FetchConfigs();
    RunFrames(1);
    // The file holds the string "yes" here, which is not converted to a bool. Passing true tells
    // the given default apart from the false that GetBool returns without one.
    EXPECT_TRUE(RemoteConfigService::GetBool("flag", true));
    EXPECT_EQ(RemoteConfigService::GetString("name", "none"), "none");
    EXPECT_EQ(RemoteConfigService::GetLong("absent", -1), -1);
    EXPECT_FALSE(RemoteConfigService::GetBool("absent"));
}

TEST_F(RemoteConfigServiceTest, AFailedFetchKeepsTheEarlierValues) {
    const std::string good = WriteConfig("config.json", R"({"name": "Night"})");
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"failure on request", [] { RemoteConfigService::SetFailure(true); }},
        {"missing file",
         [this] { RemoteConfigService::UseConfigFile((folder->Path() / "none.json").string()); }},
        {"not JSON", [this] { RemoteConfigService::UseConfigFile(WriteConfig("bad.json", "{nope")); }},
        {"not an object", [this] { RemoteConfigService::UseConfigFile(WriteConfig("list.json", "[1]")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves failure switched on, so it is cleared before the good file is
        // fetched. That fetch puts "Night" in place for the failing one to keep.
        RemoteConfigService::SetFailure(false);
        RemoteConfigService::UseConfigFile(good);
        RemoteConfigService::FetchConfigs();
        RunFrames(1);
        c.arrange();
        // Drops the Success of the preparing fetch, so exactly one Failed must be left.
        statuses.clear();
        RemoteConfigService::FetchConfigs();
        RunFrames(1);
        EXPECT_EQ(statuses, std::vector<ConfigRequestStatus>{ConfigRequestStatus::Failed});
        EXPECT_EQ(RemoteConfigService::GetString("name"), "Night");
    }
}

TEST_F(RemoteConfigServiceTest, WithoutAFileAFetchSucceedsWithNoKeys) {
    RemoteConfigService::FetchConfigs();
    // Two requests in one frame are not merged: each gets its own answer, both in the next frame.
    RemoteConfigService::FetchConfigs();
    RunFrames(1);
    EXPECT_EQ(statuses,
              (std::vector<ConfigRequestStatus>{ConfigRequestStatus::Success, ConfigRequestStatus::Success}));
    EXPECT_FALSE(RemoteConfigService::HasKey("EventActivated"));
    EXPECT_EQ(RemoteConfigService::PendingCount(), 0);
}

}  // namespace
}  // namespace Smeltry
