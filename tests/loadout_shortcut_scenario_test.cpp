/*
 * Takes a player from the hub's mission select to a launch panel, on to the loadout to change the
 * secondary gun, back to the same panel and into the mission. The fixture boots the game and
 * brings up the hub; its helpers replace the input device's script with a few events and then step
 * enough frames for the menus to react. The menu's current folder and the length of its history
 * show that each way back leads where it started. The chosen gun's id is followed from the
 * selector through the save data and the mission's guns to the save file.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/aiming_script_provider.h"
#include "app/headless_runner.h"
#include "app/scripted_road.h"
#include "combat/guns/gun.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/scene_loader.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/loadout_slot.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/async/task.h"
#include "engine/object/time.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"
#include "engine/ui/text.h"
#include "engine/xr/xr_device_layer.h"
#include "hub/hub_entry_point.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "hub/leaderboards/leaderboard_previewer_button.h"
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"
#include "hub/loadout/loadout_foldered_menu.h"
#include "hub/loadout/loadout_selector.h"
#include "hub/mission_select/mission_launch_menu_behaviour.h"
#include "hub/mission_select/mission_select_menu_behaviour.h"
#include "mission/navigation/move_mode.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow::LoadoutShortcutScenario {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 72;
constexpr const char* kHub = "Game/Scenes/Hub/Hub";
constexpr const char* kLandingPage = "Game/Scenes/Hub/LandingPage";
constexpr const char* kQuarry = "Game/Scenes/Missions/Quarry_Phase1";
constexpr const char* kLaunchStart = "MissionSelect/Menu/LaunchPanel/RightArea/Start";
constexpr const char* kLoadoutMenu = "Loadout/LoadoutMenu";

using Smeltry::Testing::ReadFile;

// Wraps the load in a task that the set-up can start and let go of, while it steps the frames that
// the load needs to finish.
Smeltry::Task<> LoadHub() {
    co_await Core::Loading::HubScene::LoadAsync();
}

// The gun the saved file keeps in the loadout slot with this id; 0 for none.
int SavedGunInSlot(const nlohmann::json& save, int slotId) {
    // The slot names its item by id, so each matching slot leads to a second pass over the same
    // list. An item without a gun id gives 0, as does a slot whose item is not found.
    const nlohmann::json& references = save["references"];
    for (const nlohmann::json& slot : references) {
        if (slot["type"]["class"] != "LoadoutSlot" || slot["data"]["id"] != slotId) continue;
        const int item = slot["data"]["currentItem"]["id"].get<int>();
        for (const nlohmann::json& held : references) {
            if (held["id"] == item) return held["data"].value("gunId", 0);
        }
    }
    return 0;
}

// A player past the onboarding, booted through the runner, walks the hub with the hand's pointer
// and the back button as a player would.
class LoadoutPreviewerButtonSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_loadout_shortcut_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        RunOptions options;
        options.dataPath = data.string();
        ASSERT_TRUE(BeginRun(options));
        // Set only after BeginRun has succeeded. TearDown also runs when the set-up stops at a
        // failed assertion, and this flag tells it whether there is a run to end.
        started = true;
        // The landing page has to be loaded, the scene change over and the start-up complete
        // before the save data is touched.
        ASSERT_TRUE(StepUntil([] {
            return Smeltry::SceneManager::GetSceneByPath(kLandingPage).IsValid() &&
                   !Core::Loading::SceneLoader::IsChangingScene() &&
                   Save::SaveGameData::Instance()->IsStartUpComplete();
        }));
        // Comes before the hub is asked for, so the hub loads for a player who is already past the
        // onboarding.
        Save::SaveGameData::Instance()->OnboardingData().SkipOnboarding();
        LoadHub().ForgetUnowned("the change outlives the landing page");
        // The session is waited for as well as the scene, because the test goes straight through
        // the entry point to the session's services.
        ASSERT_TRUE(StepUntil([] {
            const auto* hub = Smeltry::FindObjectOfType<Hub::HubEntryPoint>();
            return Smeltry::SceneManager::GetSceneByPath(kHub).IsValid() &&
                   !Core::Loading::SceneLoader::IsChangingScene() && hub != nullptr &&
                   hub->Session() != nullptr;
        }));
        Step(kFps);
    }
    void TearDown() override {
        if (started) {
            // An expectation rather than an assertion, so a bad exit code does not keep the folder
            // from being removed.
            EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
        }
        fs::remove_all(data);
    }

    // Looks before it steps, so a condition that already holds costs no frame, and looks once more
    // after the last step. The default limit is 2160 frames, 30 seconds at this rate. The result
    // has to be checked, since running out of frames only gives false.
    template <class F>
    static bool StepUntil(F done, int frames = kFps * 30) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Smeltry::Application::Step();
        }
        return done();
    }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) Smeltry::Application::Step();
    }
    // Plays input from now on: `events` and `aim` with frames counted from this frame.
    static void Play(nlohmann::json events, nlohmann::json aim) {
        // Script frames count from the start of the run, so the relative ones are moved: at frame
        // 500 a trigger at 20 becomes 520 and an aim at 1 becomes 501. Without this they would lie
        // in the past.
        const int now = Smeltry::Time::frameCount();
        // The lists were passed by value, so the shift changes this call's copies only.
        for (nlohmann::json* list : {&events, &aim})
            for (nlohmann::json& entry : *list) entry["frame"] = entry["frame"].get<int>() + now;
        const nlohmann::json script = {{"events", events}, {"aim", aim}};
        // The new provider takes the place of the one before, so each call starts with nothing
        // left over from the last press.
        Smeltry::XRDeviceLayer::SetProvider(std::make_unique<App::AimingScriptProvider>(
            App::AimingScriptProvider::Parse(script.dump(), "loadout shortcut scenario")));
    }
    // The value is JSON so that one helper serves both the trigger, which takes a number, and the
    // button, which takes true or false.
    static nlohmann::json Feature(int frame, const char* usage, nlohmann::json value) {
        return {{"frame", frame},
                {"type", "feature"},
                {"device", "RightHand"},
                {"usage", usage},
                {"value", value}};
    }
    // Points the right hand at the object and pulls the trigger, then lets the menus settle.
    static void Press(const std::string& path) {
        // The hand aims from frame 1 and the trigger follows at 20, which leaves 19 frames for the
        // pointer to reach the object. The trigger is let go two frames later, so the next press
        // is a new one.
        Play({Feature(20, "Trigger", 1), Feature(22, "Trigger", 0)},
             {{{"frame", 1}, {"device", "RightHand"}, {"at", path}}});
        Step(kFps * 2);
    }
    static void Back() {
        // The aim list is empty because the button needs no target; it is held for four frames and
        // released.
        Play({Feature(2, "SecondaryButton", true), Feature(6, "SecondaryButton", false)},
             nlohmann::json::array());
        Step(kFps * 2);
    }
    fs::path SaveFile() const {
        // Searches below the data folder, so the test need not know where the platform keeps its
        // save. A save.json directly in the data folder is passed over, and an empty path means
        // that none was found.
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.path().filename() == "save.json" && entry.path().parent_path() != data)
                return entry.path();
        }
        return {};
    }

    fs::path data;
    bool started = false;
    Smeltry::Testing::LogCapture log;
};

TEST_F(LoadoutPreviewerButtonSceneTest,
       TheLaunchPanelsCardLeadsToTheLoadoutAndBackToTheSamePanelAndTheMissionTakesTheGun) {
    // Used without a null check because the set-up does not finish until the entry point and its
    // session exist.
    const auto* hub = Smeltry::FindObjectOfType<Hub::HubEntryPoint>();
    auto* movement = hub->Session()->DependencyContainer().GetDependency<Gameplay::PlayerMovementService>();
    ASSERT_NE(movement, nullptr);
    auto* menu = Smeltry::FindObjectOfType<Hub::MissionSelect::MissionSelectMenuBehaviour>(true);
    ASSERT_NE(menu, nullptr);
    // The node stands beside the menu under the same parent, so it is reached by going up one
    // level and down again.
    auto* missionSelectNode = menu->GetTrellin()->GetTransform()->Parent()->Find("Node");
    ASSERT_NE(missionSelectNode, nullptr);
    movement
        ->RequestNavigation(missionSelectNode->GetTrellin()->GetComponent<Gameplay::NavNodes::NavNode>(),
                            Gameplay::MoveMode::Teleport)
        .ForgetUnowned("the walk to mission select");
    // The request was let go without waiting for it, so these two seconds are what gives the move
    // time to finish before the first press.
    Step(kFps * 2);
    // Each press opens the page that holds the next target, so the order cannot change.
    Press("MissionSelect/Menu/ModeSelect/Story");
    Press("MissionSelect/Menu/Leagues/League1");
    Press("MissionSelect/Menu/FirstLeagueMissions/Page1/TileQuarry");
    ASSERT_TRUE(App::IsObjectShown(kLaunchStart)) << "the Quarry's launch panel";
    auto* launch = Smeltry::FindObjectOfType<Hub::MissionSelect::MissionLaunchMenuBehaviour>(true);
    ASSERT_NE(launch, nullptr);
    // Compares the objects themselves: the folder on top is the very panel found above.
    ASSERT_EQ(menu->CurrentFolder(), launch);
    // Kept for the end: the detour has to leave the history as long as it was, or another back
    // press would lead somewhere else.
    const std::size_t pages = menu->FolderHistory().size();
    const Hub::Leaderboards::LeaderboardPreviewerButton* board = launch->leaderboardPreviewerButton.Get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->PreviewEntries().size(), 3u) << "the runner's online seed fills the board card";
    EXPECT_TRUE(log.Contains("Leaderboard preview of Quarry"));

    // The card's board page has the seed's first rows; back returns to the panel.
    Press("MissionSelect/Menu/LaunchPanel/RightArea/Leaderboard");
    auto* page = Smeltry::FindObjectOfType<Hub::Leaderboards::MissionLeaderboardMenuBehaviour>(true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(menu->CurrentFolder(), page);
    const Hub::Leaderboards::LeaderboardDisplay* rows = page->leaderboardDisplay.Get();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Rows().size(), 8u);
    Back();
    // Fatal if wrong, because the next press needs the launch panel in front.
    ASSERT_EQ(menu->CurrentFolder(), launch);
    ASSERT_TRUE(App::IsObjectShown(kLaunchStart));

    Press("MissionSelect/Menu/LaunchPanel/RightArea/Loadout");
    ASSERT_TRUE(App::IsObjectShown(kLoadoutMenu)) << "the card leads to the loadout";
    auto* loadoutMenu = Smeltry::FindObjectOfType<Hub::LoadoutFolderedMenu>(true);
    ASSERT_NE(loadoutMenu, nullptr);
    EXPECT_FALSE(App::IsObjectShown(kLaunchStart));
    Press("Loadout/LoadoutMenu/Slots/SecondarySlot");
    auto* selector = Smeltry::FindObjectOfType<Hub::LoadoutSelector>(true);
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(loadoutMenu->CurrentFolder(), selector) << "the secondary slot opens the selector";
    // Read before the selector moves on, as the value that the choice has to differ from.
    const int equipped = Save::SaveGameData::Instance()->Loadout().SecondaryWeaponGunId();
    Press("Loadout/LoadoutMenu/Selector/Next");
    // The selector holds items of a general type; the cast gives null for one that is no gun, and
    // at() throws if the index is outside the list.
    const auto shown = std::dynamic_pointer_cast<Save::GunInventoryItem>(
        selector->AvailableItems().at(static_cast<std::size_t>(selector->CurrentItemIndex())));
    ASSERT_NE(shown, nullptr);
    const int chosen = shown->GunId();
    // With the same gun shown again the later checks would pass without a change having been made,
    // so the test stops here.
    ASSERT_NE(chosen, equipped) << "next shows the other gun";
    // There is no separate confirm press: leaving the selector is the step after which the save
    // data is expected to hold the gun on show.
    Back();
    EXPECT_EQ(Save::SaveGameData::Instance()->Loadout().SecondaryWeaponGunId(), chosen);
    Back();
    // This back crosses from one menu to another, so it is waited for until the panel is shown and
    // the loadout is gone, instead of trusting a fixed number of frames.
    ASSERT_TRUE(StepUntil([&] {
        return App::IsObjectShown(kLaunchStart) && !App::IsObjectShown(kLoadoutMenu);
    })) << "back again returns to mission select";
    EXPECT_EQ(menu->CurrentFolder(), launch) << "the same launch panel";
    EXPECT_EQ(menu->FolderHistory().size(), pages);

    Press(kLaunchStart);
    ASSERT_TRUE(StepUntil(
        [&] {
            // The mission's scene comes first, so a gun that exists while the hub is still up
            // cannot satisfy the check.
            if (!Smeltry::SceneManager::GetSceneByPath(kQuarry).IsValid()) return false;
            for (const auto* gun : Smeltry::FindObjectsOfType<Gameplay::Weapons::Gun>())
                if (gun->GunId() == chosen) return true;
            return false;
        },
        kFps * 30))
        << "the mission's rig holds the chosen gun";
    // Parsing without exceptions turns a broken file into a discarded value, which the next line
    // reports. The run is still going here, as EndRun waits for TearDown, so the choice has to be
    // on disk without the help of a shutdown.
    const nlohmann::json saved = nlohmann::json::parse(ReadFile(SaveFile()), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(SavedGunInSlot(saved, 1), chosen);
    // The message is built only when the expectation fails, and then the list has at least one
    // entry for front() to give.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace Grimhollow::LoadoutShortcutScenario
