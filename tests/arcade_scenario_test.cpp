/*
 * Plays the arcade mode from end to end in a headless run, from the hub through the arcade door
 * into levels, with one test covering the shop and the return to the hub and another the tutorial.
 * The fixture owns the save directory, the log capture and the scripted player; its StepUntil
 * moves the game and the player forward together until a condition holds or a frame budget runs
 * out. Progress is read from the active scene, objects found in it and log lines, and buttons are
 * pressed by invoking their click events. Each run must start with BeginRun and finish with
 * EndRun.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "app/arcade_door.h"
#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "arcade/arcade_level_summary_sequence.h"
#include "arcade/arcade_mode_shop.h"
#include "arcade/arcade_shop_level_offers.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"
#include "engine/ui/button.h"
#include "engine/vendor/vendor_runtime.h"
#include "hub/hub_entry_point.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/session/game_session.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Smeltry::Testing::ReadFile;

constexpr const char* kHubScene = "Game/Scenes/Hub/Hub";
constexpr const char* kScript = "content/Input/Scripts/ArcadeQuarry.json";
constexpr const char* kLevelScene = "ArcadeQuarry_Phase1";
// Budgets are counted in application steps, not in elapsed time: 6480 for playing a level and 1440
// for a scene change.
constexpr int kLevelFrames = 72 * 90;
constexpr int kSceneFrames = 72 * 20;

// Boots into the hub through the runner's own path (the hub scene opened on its own), goes through
// the runner's arcade door and plays the arcade's first level with the scripted player.
class ArcadeDoorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together give each test its own save directory, so no
        // test starts from another's save.
        data = fs::temp_directory_path() /
               ("grimhollow_arcade_door_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override {
        // A failed step leaves the run going: it is shut down before the next test's.
        if (running) (void)EndRun();
        // Removed only after the run has ended, since the run keeps its save data here.
        fs::remove_all(data);
    }

    RunOptions Options(const char* script = kScript) const {
        RunOptions options;
        options.dataPath = data.string();
        options.firstScene = kHubScene;
        options.inputScript = (fs::path(GRIMHOLLOW_SOURCE_DIR) / script).string();
        // Called last because it works on the options already filled in, the script path among
        // them.
        App::UseRunnerInputScript(options);
        return options;
    }

    // The application steps first, then the player acts on the new frame, and only then is the
    // condition tested. A condition that already holds therefore still costs one frame, and false
    // means that maxFrames steps passed without it.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            Smeltry::Application::Step();
            player.Tick();
            if (done()) return true;
        }
        return false;
    }
    // Matches the whole message, over everything captured since the fixture was created, so a
    // second visit to the hub brings the count to 2.
    int Count(const std::string& message) const {
        const auto& entries = log.Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const auto& e) { return e.message == message; }));
    }
    bool HasLineStartingWith(const std::string& prefix) const {
        for (const auto& e : log.Entries()) {
            // With a start position of 0, rfind can match only at the beginning of the message,
            // which makes this a prefix test without scanning the rest.
            if (e.message.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    static bool Settled() { return !Core::Loading::SceneLoader::IsChangingScene(); }
    static bool HubReady() {
        const auto* hub = Smeltry::FindObjectOfType<Hub::HubEntryPoint>();
        // The entry point can exist before its session does, and a scene change may still be under
        // way, so all three conditions are needed before the hub is used.
        return hub != nullptr && hub->Session() != nullptr && Settled();
    }
    static bool LevelPlaying() {
        const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
        // The scene name separates this level from the tutorial level, and the session and settled
        // checks hold the test back until loading is over.
        return Smeltry::SceneManager::GetActiveScene().Name() == kLevelScene && controller != nullptr &&
               controller->Session() != nullptr && Settled();
    }
    // The player's own loadout and inventory as the save file holds them.
    nlohmann::json SavedRecords() const {
        // The search is recursive, so it does not depend on how deep the save lies under the data
        // directory. The first save.json found is used; with none the result is a null JSON value,
        // which the caller checks for.
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.path().filename() != "save.json") continue;
            const nlohmann::json save = nlohmann::json::parse(ReadFile(entry.path()));
            // Only these two records are kept, so other parts of the save may change during a run
            // without affecting the comparison. A save lacking either key makes at() throw.
            return nlohmann::json{{"loadout", save.at("loadout")}, {"inventory", save.at("inventory")}};
        }
        return {};
    }

    fs::path data;
    // Set once BeginRun has succeeded and cleared just before the test's own EndRun, so that
    // TearDown ends a run only when a failed assertion left the test early.
    bool running = false;
    Smeltry::Testing::LogCapture log;
    Gameplay::ScriptedMissionPlayer player;
};

TEST_F(ArcadeDoorTest,
       ARunFromTheHubPlaysItsFirstLevelAndTheOneTheShopSoldAndLeavesThePlayersRecordsAsTheyWere) {
    ASSERT_TRUE(BeginRun(Options()));
    running = true;
    ASSERT_TRUE(StepUntil(HubReady, kSceneFrames)) << "the hub opens with its session";
    EXPECT_EQ(Count("Hub reached"), 1);
    // Writes the save out now, so that the file holds the state from before the arcade run for the
    // later comparison.
    Save::SaveGameData::Instance()->Save();
    const nlohmann::json before = SavedRecords();
    ASSERT_FALSE(before.is_null());

    ASSERT_TRUE(App::ArcadeDoor::StartFromHub());
    EXPECT_TRUE(log.Contains(App::ArcadeDoor::kStartingMessage));
    ASSERT_TRUE(StepUntil(LevelPlaying, kSceneFrames)) << "the first arcade level loads";
    EXPECT_TRUE(Save::SaveGameData::Instance()->IsArcadeMode());

    ASSERT_TRUE(StepUntil([this] { return HasLineStartingWith("Arcade level summary: level 1, time "); },
                          kLevelFrames))
        << "the scripted player completes the level and the between-levels scene shows it: "
        << ::testing::PrintToString(log.Errors());
    // Looked up only once the summary line is in the log, which shows that the between-levels
    // screen has come up.
    auto* screen = Smeltry::FindObjectOfType<Arcade::ArcadeLevelSummarySequence>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->continueButton.Get(), nullptr);
    screen->continueButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([this] { return HasLineStartingWith("Arcade shop:"); }, kSceneFrames));
    auto* shop = Smeltry::FindObjectOfType<Arcade::ArcadeModeShop>();
    ASSERT_NE(shop, nullptr);
    shop->missionSelector->SelectRandomFreeChoice();
    // The continue button is not ready at once after a level is chosen, so up to 72 frames are
    // allowed before it is pressed.
    ASSERT_TRUE(StepUntil([shop] { return shop->continueButton->IsInteractable(); }, 72));
    shop->continueButton->button->onClick.Invoke();
    ASSERT_TRUE(StepUntil(LevelPlaying, kSceneFrames)) << "the level the shop sold plays";
    EXPECT_GT(Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->Score(), 0);

    auto* menu = Gameplay::UI::PauseMenu::PauseMenu::Instance();
    ASSERT_NE(menu, nullptr);
    // Marking the user as absent is what brings up the pause menu here. Presence is restored once
    // the menu is fully open and before its exit button is pressed.
    Smeltry::VendorRuntime::SetUserPresent(false);
    ASSERT_TRUE(StepUntil([menu] { return menu->IsOpen() && !menu->IsTransitioning(); }, 72 * 5));
    Smeltry::VendorRuntime::SetUserPresent(true);
    ASSERT_NE(menu->exitToHubButton.Get(), nullptr);
    menu->exitToHubButton->onClick.Invoke();
    // The log still holds the first "Hub reached", so the count must come to 2; HubReady alone
    // would not prove a fresh arrival.
    ASSERT_TRUE(StepUntil([this] { return Count("Hub reached") == 2 && HubReady(); }, kSceneFrames));
    EXPECT_FALSE(Save::SaveGameData::Instance()->IsArcadeMode());
    // Read from the file again after the return, so this compares what was saved, not what is in
    // memory.
    EXPECT_EQ(SavedRecords(), before) << "the run played with its own loadout and inventory";
    // The between-levels scene has no pause button and the next level loads its banks afresh:
    // neither is worth a warning.
    for (const std::string& warning : log.Warnings()) {
        EXPECT_EQ(warning.find("Unmet dependency"), std::string::npos) << warning;
        EXPECT_EQ(warning.find("is already loaded"), std::string::npos) << warning;
    }
    running = false;
    EXPECT_EQ(EndRun(), 0);
}

// A yes to the tutorial question: the tutorial level's three lessons (the secondary gun drawn, a
// walker killed and the gun reloaded; a shot, a reload and the second walker; the marked rolls shot)
// end it, and its end starts the first level, whose banks load afresh.
TEST_F(ArcadeDoorTest, TheTutorialsLessonsEndItAndTheFirstLevelFollowsWithItsOwnBanks) {
    const RunOptions options = Options("content/Input/Scripts/ArcadeTutorial.json");
    ASSERT_TRUE(BeginRun(options));
    running = true;
    ASSERT_TRUE(StepUntil(HubReady, kSceneFrames)) << "the hub opens with its session";
    ASSERT_TRUE(App::ArcadeDoor::StartFromHub(true));
    // Waiting for the tutorial scene first proves that it was really entered; going straight to
    // the first level would fail here.
    ASSERT_TRUE(
        StepUntil([] { return Smeltry::SceneManager::GetActiveScene().Name() == "ArcadeTutorial_Phase1"; },
                  kSceneFrames))
        << "the tutorial level loads";
    // LevelPlaying is false throughout the tutorial because the scene name differs, so this wait
    // spans the lessons and the change of scene, hence the longer budget.
    ASSERT_TRUE(StepUntil(LevelPlaying, kLevelFrames))
        << "the lessons end the tutorial and the first level follows: "
        << ::testing::PrintToString(log.Errors());
    // The lines name both walkers and one of the shot targets, showing that the level ended
    // through its lessons. Only the start of each line is compared, as its ending may vary.
    for (const char* line :
         {"LiftWalkerA killed: ", "LiftWalkerB killed: ", "The scripted player shoots at TpLoot3"})
        EXPECT_TRUE(HasLineStartingWith(line)) << line;
    for (const std::string& warning : log.Warnings())
        EXPECT_EQ(warning.find("is already loaded"), std::string::npos) << warning;
    running = false;
    EXPECT_EQ(EndRun(), 0);
}

}  // namespace
}  // namespace Grimhollow
