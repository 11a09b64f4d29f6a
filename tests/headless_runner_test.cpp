/*
 * Drives whole runs of the headless game and judges each by its exit code, its log and the save it
 * leaves on disk. Most tests fill a RunOptions for a data directory of their own, call RunHeadless
 * and then look up log lines and files. Tests that must act or look between frames use BeginRun,
 * Application::Step and EndRun in that order instead. Several tests run the game more than once on
 * the same directory, so that what one run saved decides how the next one starts.
 */
#include "app/headless_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include "app/scripted_road.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/data/content_paths.h"
#include "engine/data/durable_file.h"
#include "engine/input/input_mapping.h"
#include "engine/object/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"
#include "engine/xr/input_device.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;

// Long enough for the whole boot: platform start, the landing-page change (0.5 s fade, transit
// scene, 1 s wait, 1.5 s fade) and some slack.
constexpr int kRunnerBootFrames = 72 * 8;

using Smeltry::Testing::ReadFile;

// Where in the log a message first appears; -1 when it does not.
int IndexOf(const Smeltry::Testing::LogCapture& log, const std::string& message) {
    // Compares whole messages of the plain Log type, so an error or a line known only by its
    // beginning is not found here. Tests that know just the beginning use rfind(line, 0) on the
    // messages themselves.
    const std::vector<std::string> all = log.Messages(Smeltry::LogType::Log);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == message) return static_cast<int>(i);
    }
    return -1;
}

// The save lives in the online service's cloud directory for the signed-in player, under the data
// directory; empty when there is none.
fs::path FindSave(const fs::path& data) {
    // The recursive iterator throws on a directory that does not exist, so a missing one is
    // answered as no save.
    if (!fs::exists(data)) return {};
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().filename() == "save.json") return entry.path();
    }
    return {};
}

// The gun id of the item in the save's loadout slot `slotId` (0 the primary, 1 the secondary); -1
// when the slot holds no gun.
int SlotGunIdIn(const std::string& save, int slotId) {
    const nlohmann::json document = nlohmann::json::parse(save);
    const nlohmann::json& references = document.at("references");
    // Two passes, because an item may stand before its slot in the list. The first turns the slot
    // into the id of the entry it refers to, the second finds that entry. If slot 1 refers to id
    // 12, the entry with id 12 gives the gun id, or -1 when it has no such field.
    int item = -1;
    for (const nlohmann::json& entry : references) {
        if (entry.at("type").at("class") == "LoadoutSlot" && entry.at("data").at("id") == slotId)
            item = entry.at("data").at("currentItem").at("id").get<int>();
    }
    for (const nlohmann::json& entry : references) {
        if (entry.at("id") == item) return entry.at("data").value("gunId", -1);
    }
    return -1;
}

// Gives each test an empty data directory named after the process and the test. A leftover save
// would turn a new player into a returning one, so the directory is cleared before the test as
// well as after it.
class HeadlessRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_runner_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // Sets just the frame limit and the data directory; content, first scene and the rest keep the
    // runner's defaults unless a test changes them.
    RunOptions Options(int frames = kRunnerBootFrames) const {
        RunOptions options;
        options.frames = frames;
        options.dataPath = data.string();
        return options;
    }
    // The text of a written save with a wallet a new game would not have.
    static std::string WithProgress(const fs::path& save) {
        std::string text = ReadFile(save);
        const std::size_t amount = text.find("\"amount\":");
        if (amount == std::string::npos) {
            ADD_FAILURE() << "no wallet in " << text;
            return text;
        }
        // The 9 is the length of the text searched for, so the digits land right after the colon
        // and in front of the old ones: an amount of 0 becomes 42420 and 150 becomes 4242150. The
        // result stays valid JSON as long as the old amount is not negative.
        text.insert(amount + 9, "4242");
        return text;
    }
    // Built from the source directory fixed at compile time, so the tests find the content from
    // whatever directory they are started in.
    static std::string ContentFile(const std::string& relative) {
        return (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content" / relative).string();
    }

    fs::path data;
    // Collects messages for the whole test, across runs. A test that looks at a later run clears
    // it first, or lines from the earlier run would satisfy its checks.
    Smeltry::Testing::LogCapture log;
};

TEST_F(HeadlessRunnerTest, FreshMachineBootsIntoTheLandingPageAndWritesANewGame) {
    EXPECT_EQ(RunHeadless(Options()), 0);

    const int platform = IndexOf(log, "Beginning platform initialization...");
    const int landing = IndexOf(log, "Landing page reached");
    // Both messages have to be present before their order means anything: a missing one has index
    // -1 and would pass as the earlier of the two.
    ASSERT_GE(platform, 0);
    ASSERT_GE(landing, 0) << "the boot ends in the landing page";
    EXPECT_LT(platform, landing);
    EXPECT_LT(IndexOf(log, "AutoStarter is taking over!"), 0) << "the bootstrap scene cleared the flag";
    const fs::path save = FindSave(data);
    ASSERT_FALSE(save.empty()) << "a new game is written";
    // Start-up says what it does, in the order it does it.
    const std::vector<std::string> said = {
        "Opened the scene Game/Scenes/System/Bootstrap",
        "Opened the scene Game/Scenes/System/Core",
        "Beginning platform initialization...",
        "The sound engine has started",
        "Loading the save game once the online service names the cloud directory",
        "Starting the music (MUSIC_PLAY)",
        "No save game was found; a new game was saved to " + save.string(),
        "Opened the transit scene Game/Scenes/System/Empty",
        "Opened the scene Game/Scenes/Hub/LandingPage",
        "Landing page reached",
    };
    // IndexOf gives first appearances, so this comparison of neighbours works only while no line
    // stands in the list twice. The road test further down, which expects repeats, walks the log
    // instead.
    for (std::size_t i = 0; i < said.size(); ++i) {
        ASSERT_GE(IndexOf(log, said[i]), 0) << said[i];
        if (i > 0) {
            EXPECT_LT(IndexOf(log, said[i - 1]), IndexOf(log, said[i])) << said[i];
        }
    }
    EXPECT_NE(ReadFile(save).find("\"inventory\""), std::string::npos);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // The full count shows that the run used all its frames and did not end early.
    EXPECT_TRUE(log.Contains("Ran " + std::to_string(kRunnerBootFrames) + " frames"));
    EXPECT_FALSE(Smeltry::Input::InputMapping::IsReady()) << "the run tears its input players down again";
}

TEST_F(HeadlessRunnerTest, ExistingSaveIsLoadedAndUnreadableOneIsKeptAsBackup) {
    ASSERT_EQ(RunHeadless(Options()), 0);
    const fs::path save = FindSave(data);
    ASSERT_FALSE(save.empty());
    // The altered wallet is what tells a loaded save from a freshly made one; without it, a run
    // that wrongly started a new game could leave the same text behind.
    const std::string text = WithProgress(save);
    std::ofstream(save, std::ios::trunc) << text;

    log.Clear();
    ASSERT_EQ(RunHeadless(Options()), 0);
    // The comparison is byte for byte, so if the boot saves again, it must write back exactly what
    // it read.
    EXPECT_EQ(ReadFile(save), text) << "the existing save is loaded, not replaced by a new game";
    EXPECT_GE(IndexOf(log, "Loaded the save game from " + save.string()), 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_GE(IndexOf(log, "Landing page reached"), 0);

    std::ofstream(save, std::ios::trunc) << "{ this is not a save";
    log.Clear();
    EXPECT_EQ(RunHeadless(Options()), 0) << "an unreadable save is no reason to stop";
    EXPECT_GE(IndexOf(log, "Creating a new save game"), 0);
    EXPECT_GE(IndexOf(log, "Landing page reached"), 0);
    bool backedUp = false;
    // The backup is looked for by its content, not its name; the log check below pins the name.
    // The save itself is passed over, since it should hold a new game by now.
    for (const auto& entry : fs::directory_iterator(save.parent_path())) {
        if (entry.path() != save && ReadFile(entry.path()) == "{ this is not a save") backedUp = true;
    }
    EXPECT_TRUE(backedUp) << "the unreadable file is kept beside the new game";
    EXPECT_TRUE(log.Contains("The unreadable save game was kept as " + save.string() + ".bak"));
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
    // The order shows that the warning came up during the boot and was not merely shown at some
    // time in the run.
    EXPECT_LT(page, landing);
}

// A content pack whose library lists a gun id twice stops the boot with an error an author can act
// on: it names the file and the key's field.
TEST_F(HeadlessRunnerTest, AGunIdGivenTwiceStopsTheBootNamingTheFileAndTheField) {
    const fs::path pack = data / "content";
    // The recursive copy creates the pack directory but not missing parents, so the data directory
    // has to exist first. Working on a copy leaves the source tree's content as it was.
    fs::create_directories(data);
    fs::copy(fs::path(GRIMHOLLOW_SOURCE_DIR) / "content", pack, fs::copy_options::recursive);
    const fs::path library = pack / "Game/Configs/ContentLibrary.asset.json";
    std::string text = ReadFile(library);
    // The comma in the search text keeps it from stopping at a longer number such as 20. The test
    // relies on this entry being guns[1] and on another gun holding the id 5.
    const std::size_t second = text.find("\"gunId\": 2,");
    ASSERT_NE(second, std::string::npos);
    text.replace(second, 12, "\"gunId\": 5,");
    std::ofstream(library, std::ios::trunc) << text;

    RunOptions options = Options(72 * 2);
    options.contentPath = pack.string();
    EXPECT_EQ(RunHeadless(options), 1);
    // Counts the errors instead of looking for one, so the same fault reported twice fails too.
    // File and field have to be named in the same message.
    int naming = 0;
    for (const std::string& error : log.Errors()) {
        const bool named =
            error.find("Cannot load \"Game/Configs/ContentLibrary.asset.json\"") != std::string::npos &&
            error.find(
                "field \"gunLibrary.guns[1].gunId\": An item with the same key has already "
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
    // The opposite of the fresh boot above, where the bootstrap scene comes first and this line
    // must be absent.
    EXPECT_GE(IndexOf(log, "AutoStarter is taking over!"), 0);
    EXPECT_GE(IndexOf(log, "Beginning platform initialization..."), 0);
    EXPECT_GE(IndexOf(log, "Landing page reached"), 0)
        << "the scene's entry point hears the loading screen go";
    EXPECT_LT(IndexOf(log, "Showing the warning page ControllerConnectionPage"), 0) << "no warning pages";
    EXPECT_FALSE(FindSave(data).empty());
}

// A first start that was cut short while it copied the local save into the cloud directory left a
// partial cloud file; the next start loads the intact local save instead of making a new game.
TEST_F(HeadlessRunnerTest, PartialCloudCopyGivesWayToTheIntactLocalSave) {
    ASSERT_EQ(RunHeadless(Options()), 0);
    const fs::path cloud = FindSave(data);
    ASSERT_FALSE(cloud.empty());
    const std::string progress = WithProgress(cloud);
    std::ofstream(data / "save.json", std::ios::trunc) << progress;  // the local save
    // Half of the text is JSON that breaks off, so it cannot be parsed, while the local file
    // written just before holds all of it. The same half is expected in the backup below, which
    // shows that the partial file was set aside and not lost.
    std::ofstream(cloud, std::ios::trunc) << progress.substr(0, progress.size() / 2);

    log.Clear();
    EXPECT_EQ(RunHeadless(Options()), 0);
    EXPECT_TRUE(log.Contains("Loaded the local save game from " + (data / "save.json").string() +
                             " instead of the unreadable cloud one"));
    EXPECT_FALSE(log.Contains("Creating a new save game"));
    EXPECT_EQ(ReadFile(cloud), progress) << "the cloud file holds the player's progress again";
    EXPECT_EQ(ReadFile(cloud.string() + ".bak"), progress.substr(0, progress.size() / 2));
    EXPECT_GE(IndexOf(log, "Landing page reached"), 0);
}

// A boot that cannot go on logs why and ends the run at once with exit code 1, instead of stepping
// frames for ever: the run is given a minute of frames and must stop within the first second.
TEST_F(HeadlessRunnerTest, BootThatCannotGoOnEndsAtOnceWithExitCodeOne) {
    const fs::path content = data / "content";
    // One way to spoil a boot: breakIt is called once the content has been copied and before the
    // run begins, and logged is the beginning of an error that must appear.
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* logged;
        // Falls back to the runner's own first scene, so only a case that opens another one has to
        // name it.
        std::string firstScene = RunOptions().firstScene;
    };
    const auto truncate = [&](const char* file) {
        const fs::path path = content / file;
        // The text has to be read before the next line opens the file, as opening it with trunc
        // empties it.
        const std::string text = ReadFile(path);
        std::ofstream(path, std::ios::trunc) << text.substr(0, text.size() / 2);
    };
    const Case cases[] = {
        {"a truncated core scene", [&] { truncate("Game/Scenes/System/Core.smeltry"); },
         "The game could not start: "},
        {"a broken record the core scene needs", [&] { truncate("Game/Configs/ContentLibrary.asset.json"); },
         "The game could not start: "},
        {"a first save that cannot be written",
         [&] {
             // A directory now stands where the durable write would put its temporary file, so
             // that file cannot be opened and the first save fails. The call also creates the
             // folders above it, which leaves the missing save.json as the state of a new player.
             fs::create_directories(Smeltry::DurableFile::TemporaryPathOf(
                 (data / "platform" / "cloud" / "1001" / "save.json").string()));
         },
         "The save game could not be loaded or made, so the game cannot start: "},
        {"a scene opened on its own with a truncated core scene",
         [&] { truncate("Game/Scenes/System/Core.smeltry"); },
         "The game could not start: ", "Game/Scenes/Examples/PointerMenu"},
    };
    for (const Case& c : cases) {
        // Each case starts from an intact copy of the content and no save, so the damage and the
        // files of the case before it cannot cause this one's failure.
        fs::remove_all(data);
        fs::create_directories(content);
        fs::copy(fs::path(GRIMHOLLOW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        c.breakIt();
        log.Clear();
        // 4320 frames, a limit far above the 72 allowed below, so a run that merely used up its
        // frames would be caught.
        RunOptions options = Options(72 * 60);
        options.contentPath = content.string();
        options.firstScene = c.firstScene;
        EXPECT_EQ(RunHeadless(options), 1) << c.name;
        bool said = false;
        int ran = -1;
        // rfind from position 0 matches only at the start of the message, which leaves the detail
        // after the colon free to differ.
        for (const std::string& error : log.Errors()) said |= error.rfind(c.logged, 0) == 0;
        for (const std::string& line : log.Messages(Smeltry::LogType::Log)) {
            // Skips the four characters of "Ran " and reads the number: "Ran 12 frames" gives 12.
            // Without such a line the count stays at -1 and fails the lower bound.
            if (line.rfind("Ran ", 0) == 0) ran = std::stoi(line.substr(4));
        }
        EXPECT_TRUE(said) << c.name;
        EXPECT_GE(ran, 1) << c.name;
        EXPECT_LT(ran, 72) << c.name << ": the run stops at once";
    }
}

TEST_F(HeadlessRunnerTest, ADataDirectoryHoldingTheProbesNameIsStillWritable) {
    // A directory takes the name, so a check that could only create or open a file there would
    // fail, and the run would wrongly count the data directory as not writable.
    fs::create_directories(data / ".grimhollow_write_check");
    EXPECT_EQ(RunHeadless(Options(10)), 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(HeadlessRunnerTest, ASecondRunOnADataDirectoryInUseRefusesAndLeavesTheFirstsSaveWhole) {
    ASSERT_TRUE(BeginRun(Options()));
    // Steps until the save appears, so the second run meets a first one that is still going and
    // already has something to lose. The frame limit keeps a run that never saves from looping for
    // ever.
    for (int frame = 0; frame < kRunnerBootFrames && FindSave(data).empty(); ++frame)
        Smeltry::Application::Step();
    const fs::path save = FindSave(data);
    ASSERT_FALSE(save.empty()) << "the first run wrote its new game";

    // The second run is a process of its own, as a second runner started on the directory is. It
    // hands back what it logged as an error through a pipe, and its exit code.
    int pipeEnds[2];
    // The pipe has to exist before the fork for both processes to hold its ends. Their memory is
    // separate afterwards, so the child's log could not be read here directly.
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The child starts with a copy of the log captured so far. Clearing it leaves the parent's
        // log alone and keeps the first run's messages out of the report.
        log.Clear();
        const int code = RunHeadless(Options(kRunnerBootFrames));
        std::string errors;
        for (const std::string& error : log.Errors()) errors += error + "\n";
        // Sent before the child leaves through _exit, which runs neither destructors nor TearDown.
        // An ordinary return would carry on with the test in the child and delete the directory
        // the first run is still using.
        [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], errors.data(), errors.size());
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own write end by now. Had it kept that open, the read below would
    // never meet the end of the stream.
    std::string childErrors;
    char buffer[512];
    // Reads until the child's end is closed and only then waits for the child. The other way
    // round, a child blocked on a full pipe and a parent waiting for its exit would hold each
    // other up.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        childErrors.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only after a normal exit, so a child ended by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(
        childErrors.find("The data directory " + data.string() + " is in use by another run of the game"),
        std::string::npos)
        << childErrors;

    // The first run goes on for another second and saves again, which shows that the refused run
    // neither stopped it nor changed its file: what is on disk must equal what this process holds
    // in memory.
    for (int frame = 0; frame < 72; ++frame) Smeltry::Application::Step();
    Save::SaveGameData::Instance()->Save();
    EXPECT_EQ(ReadFile(save), Save::SaveGameData::Instance()->ToJson()) << "the first run's save is its own";
    EXPECT_EQ(EndRun(), 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // Ending a run has to give up its claim on the directory, or this later run in the same
    // process would be refused as the child was.
    log.Clear();
    EXPECT_EQ(RunHeadless(Options(10)), 0) << "the directory is free once its run has ended";
}

TEST_F(HeadlessRunnerTest, RunThatCannotStartExitsNonZero) {
    const fs::path scratch = data / "scratch";
    fs::create_directories(scratch);
    std::ofstream(scratch / "bad_script.json") << "{ not json";
    // Carries a complete set of options, since these starts fail through what the run is asked to
    // do. The text in logged may stand anywhere in the message.
    struct Case {
        const char* name;
        RunOptions options;
        const char* logged;
    };
    RunOptions badScript = Options(1);
    badScript.inputScript = (scratch / "bad_script.json").string();
    RunOptions noContent = Options(1);
    // The directory exists but holds no game content, so the error is expected to name a file
    // looked for inside it.
    noContent.contentPath = scratch.string();
    RunOptions dataIsAFile = Options(1);
    std::ofstream(scratch / "not_a_directory") << "x";
    dataIsAFile.dataPath = (scratch / "not_a_directory").string();
    RunOptions noScene = Options(1);
    noScene.firstScene = "Game/Scenes/Nowhere";
    RunOptions sceneAsFile = Options(1);
    // A scene is named without the content folder and the file ending; this path has both, and the
    // error should tell the user so.
    sceneAsFile.firstScene = "content/Game/Scenes/Examples/PointerMenu.smeltry";
    RunOptions backslashScene = Options(1);
    backslashScene.firstScene = "Game\\Scenes\\Examples\\PointerMenu";
    // A mission's script starts only where the mission's scene opens, but is checked as the run starts.
    RunOptions badMissionScript = badScript;
    // Copied from badScript, so it keeps the unreadable input script and adds a mission to it.
    badMissionScript.mission = "Game/Configs/Missions/Quarry.asset.json";
    for (const Case& c : {Case{"bad input script", badScript, "bad_script.json"},
                          Case{"bad input script of a mission", badMissionScript, "bad_script.json"},
                          Case{"no content", noContent, "InputMapping.json"},
                          Case{"data directory is a file", dataIsAFile, "cannot be created"},
                          Case{"missing first scene", noScene, "There is no scene \"Game/Scenes/Nowhere\""},
                          Case{"a scene named as a file", sceneAsFile, "without the .smeltry ending"},
                          Case{"a scene with backslashes", backslashScene, "folders are separated by '/'"}}) {
        log.Clear();
        EXPECT_EQ(RunHeadless(c.options), 1) << c.name;
        bool said = false;
        for (const std::string& error : log.Errors()) said |= error.find(c.logged) != std::string::npos;
        // Some failed starts may be logged as exceptions and not as errors; the expected text
        // counts in either.
        for (const std::string& error : log.Messages(Smeltry::LogType::Exception)) {
            said |= error.find(c.logged) != std::string::npos;
        }
        EXPECT_TRUE(said) << c.name << ": " << ::testing::PrintToString(log.Errors());
    }
    EXPECT_EQ(ReadFile(scratch / "not_a_directory"), "x") << "nothing is written over";
}

// The road as a newcomer's machine plays it twice: the first run answers all four questions, plays
// the tutorial and its introduction into the hub, launches the Quarry, plays it to its summary,
// continues to the hub and quits from the pause menu; the second, a returning player's, is asked
// only one question and goes from it straight to the hub.
TEST_F(HeadlessRunnerTest, TheRoadTakesANewPlayerFromTheQuestionsToTheHubsQuitAndAReturningOneStraightIn) {
    const auto begins = [](const std::string& stage) { return "The scripted player begins " + stage; };
    // 43200 frames, ten minutes at 72 a second. This is an upper limit for the whole road.
    RunOptions options = Options(72 * 600);
    ASSERT_EQ(App::RunScriptedRoad(options), 0) << ::testing::PrintToString(log.Errors());
    const std::vector<std::string> said = {
        "Landing page reached",
        begins("the leading hand's question"),
        begins("the skin tone's question"),
        begins("the sitting or standing question"),
        begins("the subtitles' question"),
        begins("the tutorial"),
        "The mission ended: Completed",
        "Opened the scene Game/Scenes/Cutscenes/CharacterIntroduction",
        "Hub reached",
        begins("mission select"),
        "Leaderboard preview of Quarry",
        begins("the leaderboard"),
        "Leaderboard page of Quarry: quarry_times",
        begins("the Quarry"),
        begins("the level summary's Continue"),
        begins("the hub again"),
        begins("the invitational's tile"),
        begins("the invitational"),
        "Dravik killed: weakpoint",
        "The mission ended: Completed",
        "[Oculus] Achievement Unlocked (DRAVIK_DEFEATED)",
        "Opened the scene Game/Scenes/Cutscenes/Gh100Complete",
        begins("the hub after the invitational"),
        begins("the range node"),
        "Opened the scene Game/Scenes/Range/Range",
        "Range reached",
        begins("the course's start"),
        "Range course Training finished: ",
        begins("the range menu's Home"),
        "Hub reached",
        begins("the pause menu's Quit"),
        "The scripted player travelled its road",
    };
    // Each line is searched for after the place where the one before it was found, and by its
    // beginning. That lets "Hub reached" and "The mission ended: Completed" stand in the list
    // twice: the second search starts past the first match and must find another.
    int last = -1;
    for (const std::string& line : said) {
        const std::vector<std::string> all = log.Messages(Smeltry::LogType::Log);
        int at = -1;
        for (int i = last + 1; i < static_cast<int>(all.size()) && at < 0; ++i) {
            if (all[static_cast<std::size_t>(i)].rfind(line, 0) == 0) at = i;
        }
        ASSERT_GE(at, 0) << "\"" << line << "\" after line " << last;
        last = at;
    }
    // The summary line is looked for apart from the ordered list, so only its presence is required
    // and not its place.
    bool summary = false;
    for (const std::string& line : log.Messages(Smeltry::LogType::Log))
        summary |= line.rfind("Level summary: Completed in", 0) == 0;
    EXPECT_TRUE(summary) << "the Quarry is played to its summary";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    const std::string save = ReadFile(FindSave(data));
    // These are plain text searches that expect no space after the colons, so a change in the
    // save's layout would break them even if the values stayed the same.
    for (const char* fact :
         {"\"dominantHand\":1", "\"skinToneIndex\":2", "\"bodyPosition\":1", "\"areSubtitlesEnabled\":false",
          "\"hasBeenCalibrated\":true", "{\"courseId\":0,\"isCompleted\":true,\"isUnlocked\":true"}) {
        EXPECT_NE(save.find(fact), std::string::npos) << fact << " in " << save;
    }
    EXPECT_EQ(SlotGunIdIn(save, 1), 8) << "the loadout's walk takes the tube shotgun as the secondary gun";
    // Each return's rewards were taken as they came: every completed task is stamped on the respect
    // board, and every recorded unlock has been shown, the board's fifth-stamp reward among them.
    const nlohmann::json document = nlohmann::json::parse(save);
    const nlohmann::json& tasks = document.at("missionTaskData");
    const auto holds = [](const nlohmann::json& list, const char* guid) {
        return std::find(list.begin(), list.end(), guid) != list.end();
    };
    EXPECT_EQ(tasks.at("stampedTasks").size(), tasks.at("completeTasks").size()) << tasks.dump();
    // Equal counts would also hold for two empty lists; the lower bound rules that out.
    EXPECT_GE(tasks.at("stampedTasks").size(), 5u) << tasks.dump();
    bool boardReward = false;
    for (const nlohmann::json& entry : document.at("unlocksData").at("unlockDataEntries")) {
        EXPECT_TRUE(entry.at("hasBeenProcessed").get<bool>()) << entry.dump();
        // An empty list of unlocks would pass the loop without one check, but then boardReward
        // stays false and the test fails after it.
        boardReward |= entry.at("guid") == "9b2d6f14-7c3a-4e85-b0d9-2a6e8f41c375";
    }
    EXPECT_TRUE(boardReward);
    // The Quarry's play-once and survival tasks are done by any finished run; its Z-Mode task needs a
    // perk the road never equips.
    EXPECT_TRUE(holds(tasks.at("completeTasks"), "0f5cc4c3-c9ff-472a-b152-beb8117bd1ab"));
    EXPECT_TRUE(holds(tasks.at("completeTasks"), "221ea5d9-231e-4ecf-b4ac-132b9d9385ef"));
    EXPECT_FALSE(holds(tasks.at("completeTasks"), "a464ee76-b967-4b08-87d3-9e896dc048c3"));

    // The second run has the same options and thus the same data directory, so the save of the
    // first is what makes this player a returning one.
    log.Clear();
    ASSERT_EQ(App::RunScriptedRoad(options), 0) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Contains(begins("the sitting or standing question")));
    for (const char* skipped : {"the leading hand's question", "the skin tone's question",
                                "the subtitles' question", "the tutorial", "the character introduction"}) {
        EXPECT_FALSE(log.Contains(begins(skipped))) << skipped;
    }
    // IndexOf needs the whole message, so "the hub" is not mistaken for "the hub again" or "the
    // hub after the invitational". A missing hub stage gives -1 and fails the comparison.
    EXPECT_LT(IndexOf(log, begins("the sitting or standing question")), IndexOf(log, begins("the hub")));
    ASSERT_GE(IndexOf(log, begins("the invitational summary's Continue")), 0)
        << "a second win ends at the summary";
    EXPECT_LT(IndexOf(log, begins("the invitational summary's Continue")),
              IndexOf(log, begins("the hub after the invitational")))
        << "a second win ends at the summary";
}

// A mission named on the command line starts where the landing page goes on: after its logos and
// the questions, which the runner answers (all four for a new player), and its input script counts
// its frames from the frame the mission's scene opened, so the logos and questions shift none of it.
TEST_F(HeadlessRunnerTest, AMissionStartsWhereTheLandingPageGoesOnAndItsScriptCountsFromItsScene) {
    const auto begins = [](const std::string& stage) { return "The scripted player begins " + stage; };
    fs::create_directories(data);
    const fs::path script = data / "grip.json";
    std::ofstream(script) << R"({"events": [{"frame": 30, "type": "feature", "device": "LeftHand",
                                             "usage": "Grip", "value": 1}]})";
    RunOptions options = Options();
    // The run gets a subfolder of its own, which keeps the script file out of its data directory.
    options.dataPath = (data / "save").string();
    options.mission = "Game/Configs/Missions/Quarry.asset.json";
    options.inputScript = script.string();
    const auto grip = [] {
        float value = 0.0f;
        Smeltry::InputDevices::GetDeviceAtXRNode(Smeltry::XRNode::LeftHand)
            .TryGetFeatureValue(Smeltry::CommonUsages::grip, value);
        return value;
    };
    ASSERT_TRUE(BeginRun(options)) << ::testing::PrintToString(log.Errors());
    int opened = -1;
    Smeltry::Subscription sceneLoaded =
        Smeltry::SceneManager::SceneLoaded().Add([&opened](Smeltry::Scene scene, Smeltry::LoadSceneMode) {
            // Takes the frame of the first opening only, so loading the scene again would not move
            // the point the script's frames are counted from. The path is brought into the form
            // used for scene names before it is compared.
            if (opened < 0 &&
                Smeltry::ContentPaths::ScenePathOf(scene.Path()) == "Game/Scenes/Missions/Quarry_Phase1")
                opened = Smeltry::Time::frameCount();
        });
    // Neither 0 nor 1, so if the frame to be measured never came, the check for 0 below fails.
    float gripBefore = -1.0f;
    // Runs until 32 frames after the scene opened, or for a minute if it never does. If it opened
    // at frame 900, the script's event is due at 930: the grip is read at 927, before it, and
    // again once the loop has stopped at 932.
    for (int frame = 0; frame < 72 * 60 && (opened < 0 || Smeltry::Time::frameCount() < opened + 32);
         ++frame) {
        Smeltry::Application::Step();
        if (opened >= 0 && Smeltry::Time::frameCount() == opened + 27) gripBefore = grip();
    }
    const float gripAfter = grip();
    // The handler writes to a local variable of this test, so it is taken off before the run is
    // ended.
    sceneLoaded.Unsubscribe();
    EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
    ASSERT_GE(opened, 0) << "the mission's scene opened";
    EXPECT_EQ(gripBefore, 0.0f) << "the script's frame 30 has not come 27 frames into the mission";
    EXPECT_EQ(gripAfter, 1.0f) << "the script's frame 30 has come 32 frames into the mission";
    const std::vector<std::string> said = {
        "Landing page reached",
        begins("the leading hand's question"),
        begins("the skin tone's question"),
        begins("the sitting or standing question"),
        begins("the subtitles' question"),
        "Starting the mission ",
        "Opened the scene Game/Scenes/Missions/Quarry_Phase1",
        "Staring with ",
    };
    int last = -1;
    const std::vector<std::string> all = log.Messages(Smeltry::LogType::Log);
    // The same walk as in the road test: each beginning has to be found after the line matched
    // before it. Entries that end in a space leave the rest of the message open.
    for (const std::string& line : said) {
        int at = -1;
        for (int i = last + 1; i < static_cast<int>(all.size()) && at < 0; ++i) {
            if (all[static_cast<std::size_t>(i)].rfind(line, 0) == 0) at = i;
        }
        ASSERT_GE(at, 0) << "\"" << line << "\" after line " << last;
        last = at;
    }
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// --report-types names the registered types the run's content never made, and none it did: a scene
// opened on its own makes its own components and none of the hub's.
TEST_F(HeadlessRunnerTest, TheTypeReportNamesTypesTheRunsContentNeverMadeAndNoneItMade) {
    RunOptions options = Options(10);
    options.firstScene = "Game/Scenes/Examples/PointerMenu";
    options.reportTypes = true;
    ::testing::internal::CaptureStderr();
    // Only the run stands between the start and the end of the capture. The exit code is checked
    // afterwards, since a failed ASSERT would leave the test with the capture still on.
    const int exitCode = RunHeadless(options);
    const std::string report = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(exitCode, 0) << ::testing::PrintToString(log.Errors());
    // The line breaks on both sides demand a whole line, so a longer type name that merely
    // contains "Canvas" does not count as Canvas.
    const auto listed = [&report](const std::string& type) {
        return report.find("\n" + type + "\n") != std::string::npos;
    };
    // The report has to be the very first thing on the error stream, so other output before it
    // fails the test.
    EXPECT_EQ(report.rfind("Types no scene, template or record of this run created: ", 0), 0u) << report;
    struct Case {
        const char* type;
        bool listed;
    };
    // The first row is a type this scene does not make and must be listed; the others are made by
    // it and must not be.
    for (const Case& c : {Case{"HubEntryPoint", true}, Case{"PointerEventLogger", false},
                          Case{"Canvas", false}, Case{"RectTransform", false}}) {
        EXPECT_EQ(listed(c.type), c.listed) << c.type << " in " << report;
    }
}

TEST_F(HeadlessRunnerTest, ARoadWhoseStageNeverComesEndsWithOneErrorNamingIt) {
    // 500 frames are fewer than the 576 the other tests allow for a boot, so the first question
    // does not come in time. The limit given here is the number the error repeats.
    EXPECT_EQ(App::RunScriptedRoad(Options(500)), 1);
    // Comparing the whole list, and not searching it, makes any further error a failure too.
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{
                  "The scripted player missed the leading hand's question: its 500 frames ran out"});
}

}  // namespace
}  // namespace Grimhollow
