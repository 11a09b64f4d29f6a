#include "core/startup/headless_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/input/input_mapping.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;

// Long enough for the whole boot: platform start, the landing-page change (0.5 s fade, transit
// scene, 1 s wait, 1.5 s fade) and some slack.
constexpr int kBootFrames = 72 * 8;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where in the log a message first appears; -1 when it does not.
int IndexOf(const Smeltry::Testing::LogCapture& log, const std::string& message) {
    const std::vector<std::string> all = log.Messages(Smeltry::LogType::Log);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == message) return static_cast<int>(i);
    }
    return -1;
}

// The save lives in the online service's cloud directory for the signed-in player, under the data
// directory; empty when there is none.
fs::path FindSave(const fs::path& data) {
    if (!fs::exists(data)) return {};
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().filename() == "save.json") return entry.path();
    }
    return {};
}

class HeadlessRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_runner_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    RunOptions Options(int frames = kBootFrames) const {
        RunOptions options;
        options.frames = frames;
        options.dataPath = data.string();
        return options;
    }
    static std::string ContentFile(const std::string& relative) {
        return (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content" / relative).string();
    }

    fs::path data;
    Smeltry::Testing::LogCapture log;
};

TEST_F(HeadlessRunnerTest, FreshMachineBootsIntoTheLandingPageAndWritesANewGame) {
    EXPECT_EQ(RunHeadless(Options()), 0);

    const int platform = IndexOf(log, "Beginning platform initialization...");
    const int landing = IndexOf(log, "Landing page reached");
    ASSERT_GE(platform, 0);
    ASSERT_GE(landing, 0) << "the boot ends in the landing page";
    EXPECT_LT(platform, landing);
    EXPECT_LT(IndexOf(log, "AutoStarter is taking over!"), 0) << "the bootstrap scene cleared the flag";
    const fs::path save = FindSave(data);
    ASSERT_FALSE(save.empty()) << "a new game is written";
    EXPECT_NE(ReadFile(save).find("\"inventory\""), std::string::npos);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(log.Contains("Ran " + std::to_string(kBootFrames) + " frames"));
    EXPECT_FALSE(Smeltry::Input::InputMapping::IsReady()) << "the run tears its input players down again";
}

TEST_F(HeadlessRunnerTest, ExistingSaveIsLoadedAndUnreadableOneIsKeptAsBackup) {
    ASSERT_EQ(RunHeadless(Options()), 0);
    const fs::path save = FindSave(data);
    ASSERT_FALSE(save.empty());
    std::string text = ReadFile(save);
    const std::size_t amount = text.find("\"amount\":");
    ASSERT_NE(amount, std::string::npos) << text;
    text.insert(amount + 9, "4242");  // a wallet a new game would not have
    std::ofstream(save, std::ios::trunc) << text;

    log.Clear();
    ASSERT_EQ(RunHeadless(Options()), 0);
    EXPECT_EQ(ReadFile(save), text) << "the existing save is loaded, not replaced by a new game";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_GE(IndexOf(log, "Landing page reached"), 0);

    std::ofstream(save, std::ios::trunc) << "{ this is not a save";
    log.Clear();
    EXPECT_EQ(RunHeadless(Options()), 0) << "an unreadable save is no reason to stop";
    EXPECT_GE(IndexOf(log, "Creating a new save game"), 0);
    EXPECT_GE(IndexOf(log, "Landing page reached"), 0);
    bool backedUp = false;
    for (const auto& entry : fs::directory_iterator(save.parent_path())) {
        if (entry.path() != save && ReadFile(entry.path()) == "{ this is not a save") backedUp = true;
    }
    EXPECT_TRUE(backedUp) << "the unreadable file is kept beside the new game";
    EXPECT_NE(ReadFile(save).find("\"inventory\""), std::string::npos) << "a new game replaced it";
}

TEST_F(HeadlessRunnerTest, LateRightControllerHoldsTheBootOnTheControllerPage) {
    RunOptions options = Options();
    options.inputScript = ContentFile("Input/Scripts/LateRightController.json");
    EXPECT_EQ(RunHeadless(options), 0);

    const int page = IndexOf(log, "Showing the warning page ControllerConnectionPage");
    const int landing = IndexOf(log, "Landing page reached");
    ASSERT_GE(page, 0) << "the controller page is shown while the right hand is missing";
    ASSERT_GE(landing, 0) << "the boot goes on once it connects";
    EXPECT_LT(page, landing);
}

// A content pack whose library lists a gun id twice stops the boot with an error an author can act
// on: it names the file and the key's field.
TEST_F(HeadlessRunnerTest, AGunIdGivenTwiceStopsTheBootNamingTheFileAndTheField) {
    const fs::path pack = data / "content";
    fs::create_directories(data);
    fs::copy(fs::path(GRIMHOLLOW_SOURCE_DIR) / "content", pack, fs::copy_options::recursive);
    const fs::path library = pack / "Game/Configs/ContentLibrary.asset.json";
    std::string text = ReadFile(library);
    const std::size_t second = text.find("\"gunId\": 2,");
    ASSERT_NE(second, std::string::npos);
    text.replace(second, 12, "\"gunId\": 5,");
    std::ofstream(library, std::ios::trunc) << text;

    RunOptions options = Options(72 * 2);
    options.contentPath = pack.string();
    EXPECT_EQ(RunHeadless(options), 1);
    int naming = 0;
    for (const std::string& error : log.Errors()) {
        const bool named = error.find("Cannot load \"Game/Configs/ContentLibrary.asset.json\"") != std::string::npos &&
                           error.find("field \"gunLibrary.guns[1].gunId\": An item with the same key has already "
                                      "been added. Key: 5") != std::string::npos;
        naming += named ? 1 : 0;
    }
    EXPECT_EQ(naming, 1) << ::testing::PrintToString(log.Errors());
    EXPECT_LT(IndexOf(log, "Landing page reached"), 0);
}

TEST_F(HeadlessRunnerTest, SceneOpenedOnItsOwnBootsThroughItsAutoStarter) {
    RunOptions options = Options();
    options.firstScene = "Game/Scenes/Hub/LandingPage";
    EXPECT_EQ(RunHeadless(options), 0);
    EXPECT_GE(IndexOf(log, "AutoStarter is taking over!"), 0);
    EXPECT_GE(IndexOf(log, "Beginning platform initialization..."), 0);
    EXPECT_GE(IndexOf(log, "Landing page reached"), 0) << "the scene's entry point hears the loading screen go";
    EXPECT_LT(IndexOf(log, "Showing the warning page ControllerConnectionPage"), 0) << "no warning pages";
    EXPECT_FALSE(FindSave(data).empty());
}

TEST_F(HeadlessRunnerTest, RunThatCannotStartExitsNonZero) {
    const fs::path scratch = data / "scratch";
    fs::create_directories(scratch);
    std::ofstream(scratch / "bad_script.json") << "{ not json";
    struct Case {
        const char* name;
        RunOptions options;
    };
    RunOptions badScript = Options(1);
    badScript.inputScript = (scratch / "bad_script.json").string();
    RunOptions noContent = Options(1);
    noContent.contentPath = scratch.string();
    RunOptions dataIsAFile = Options(1);
    std::ofstream(scratch / "not_a_directory") << "x";
    dataIsAFile.dataPath = (scratch / "not_a_directory").string();
    RunOptions noScene = Options(1);
    noScene.firstScene = "Game/Scenes/Nowhere";
    for (const Case& c : {Case{"bad input script", badScript}, Case{"no content", noContent},
                          Case{"data directory is a file", dataIsAFile}, Case{"missing first scene", noScene}}) {
        EXPECT_EQ(RunHeadless(c.options), 1) << c.name;
    }
    EXPECT_EQ(ReadFile(scratch / "not_a_directory"), "x") << "nothing is written over";
}

}  // namespace
}  // namespace Grimhollow
