#include "app/scripted_player.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;

// Far more than the sample mission needs: a run that cannot reach its summary must stop by itself
// long before this.
constexpr int kPlentyOfFrames = 72 * 300;

using Smeltry::Testing::ReadFile;

void Replace(std::string& text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    text.replace(at, what.size(), with);
}

struct RunCase {
    const char* name;
    // The content file edited, and how; empty: the bundled content as it is.
    std::string file;
    std::function<void(std::string&)> edit;
    // The input script played instead of the bundled one; empty: the bundled one.
    std::string script;
    int frames;
    int exitCode;
    // The start of the error that ends the run; empty: none, the summary is reached.
    std::string said;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

// The scripted player as the runner starts it, on the bundled content or a copy with one file
// edited.
class ScriptedPlayerTest : public ::testing::TestWithParam<RunCase> {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_scripted_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // A copy of the content with `file` edited.
    fs::path Content(const std::string& file, const std::function<void(std::string&)>& edit) const {
        const fs::path content = data / "content";
        fs::create_directories(content);
        fs::copy(fs::path(GRIMHOLLOW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        std::string text = ReadFile(content / file);
        edit(text);
        std::ofstream(content / file, std::ios::trunc) << text;
        return content;
    }

    int Ran() const {
        int ran = -1;
        for (const std::string& line : log.Messages(Smeltry::LogType::Log)) {
            if (line.rfind("Ran ", 0) == 0) ran = std::stoi(line.substr(4));
        }
        return ran;
    }

    fs::path data;
    Smeltry::Testing::LogCapture log;
};

// A run whose summary cannot come ends by itself with exit code 1 and one error naming the stage it
// waited for and why it gave up; the sample mission as it is still plays to its summary.
TEST_P(ScriptedPlayerTest, EndsByItselfAtTheSummaryOrSayingWhyItCannotGetThere) {
    const RunCase& c = GetParam();
    RunOptions options;
    options.frames = c.frames;
    options.dataPath = (data / "data").string();
    if (!c.file.empty()) options.contentPath = Content(c.file, c.edit).string();
    if (!c.script.empty()) {
        fs::create_directories(data);
        std::ofstream(data / "script.json") << c.script;
        options.inputScript = (data / "script.json").string();
    }

    EXPECT_EQ(App::RunScriptedPlayer(options), c.exitCode);
    const std::vector<std::string> errors = log.Errors();
    if (c.said.empty()) {
        EXPECT_TRUE(log.Contains("The scripted player reached the mission's summary"));
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    } else {
        int said = 0;
        for (const std::string& error : errors) said += error.rfind(c.said, 0) == 0 ? 1 : 0;
        EXPECT_EQ(said, 1) << ::testing::PrintToString(errors);
    }
    EXPECT_GT(Ran(), 0);
    EXPECT_LT(Ran(), c.frames == kPlentyOfFrames ? 72 * 90 : c.frames + 1) << "the run ended by itself";
}

INSTANTIATE_TEST_SUITE_P(
    Contents, ScriptedPlayerTest,
    ::testing::Values(
        RunCase{"TheSampleMission", "", {}, "", kPlentyOfFrames, 0, ""},
        RunCase{"AMissionSceneWithoutAStartNode", "Game/Scenes/Missions/Quarry_Phase1.smeltry",
                [](std::string& text) {
                    const std::size_t first = text.find("\"firstNode\"");
                    ASSERT_NE(first, std::string::npos);
                    text.replace(first, text.find('}', first) + 1 - first, "\"firstNode\": null");
                },
                "", kPlentyOfFrames, 1,
                "The scripted player gave up waiting for the mission's scene: the game fell back to the "
                "landing page"},
        RunCase{"APrimaryGunWhosePrefabIsMissing", "Game/Configs/Guns/B250_Level0.asset.json",
                [](std::string& text) { Replace(text, "\"Guns/B250\"", "\"Guns/Nowhere\""); }, "",
                kPlentyOfFrames, 1, "The scripted player gave up waiting for the mission's scene: "},
        // The boot waits on the controller page for ever.
        RunCase{"ARightControllerThatNeverConnects",
                "",
                {},
                R"({"connected": ["Head", "LeftHand"], "events": []})",
                kPlentyOfFrames,
                1,
                "The scripted player gave up waiting for the landing page: nothing has moved on for 30 s"},
        RunCase{"TooFewFramesForTheBoot",
                "",
                {},
                "",
                100,
                1,
                "The scripted player gave up waiting for the landing page: its 100 frames ran out"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Grimhollow
