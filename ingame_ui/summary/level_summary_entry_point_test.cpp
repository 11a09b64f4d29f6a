/*
 * Drives the summary scene through the engine fixture instead of calling its entry point directly.
 * The tests put a hand-made record in the session data, load the scene, step frames until a popup
 * or button is ready, and then raise the button's onClick as a click would. Results are read back
 * from the log, the scene objects and the save. One test skips the scene and builds a lone popup.
 * The save instance and the scene loader are process-wide, so the fixture resets them around each
 * test.
 */
#include "ingame_ui/summary/level_summary_entry_point.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/config/content_library.h"
#include "core/config/perk_type.h"
#include "core/loading/loading_test_support.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/inventory_item.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/localization/localization_manager.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "ingame_ui/summary/level_summary_buttons.h"
#include "ingame_ui/summary/level_summary_scene.h"
#include "ingame_ui/summary/noob_screen_popup.h"

namespace Grimhollow::LevelSummary {
namespace {

namespace fs = std::filesystem;
using Gameplay::EndMissionReason;

// The bundled content with the core scene and a finished save; the last run's record is put in the
// session data and the summary loaded as the end of a mission loads it.
class LevelSummaryEntryPointTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = data.string();
        s.audio.startupBanks = {"Audio/SampleBank.json", "Audio/MenusBank.json"};
        return s;
    }
    // The order matters: the data folder is emptied and the save instance dropped before the
    // engine starts, and the types are registered before the core scene is loaded. The content
    // library is taken from that scene, so the save can only be created after it. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        fs::remove_all(data);
        fs::create_directories(data);
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    // The engine goes down first, while the loader, platform and save state still exist; resetting
    // those afterwards keeps the next test in the same process from inheriting them.
    void TearDown() override {
        EngineFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        fs::remove_all(data);
    }

    // The scaled time of 65.25 seconds is what the log prints as 01:05.250; the unscaled 70
    // differs on purpose, since it would read 01:10.000. The mission is the library's first, which
    // the leaderboard and restart checks rely on.
    std::shared_ptr<MissionSummaryInfo> Record(EndMissionReason reason) const {
        auto info = std::make_shared<MissionSummaryInfo>();
        info->endMissionReason = reason;
        info->thisRunTime = 65.25f;
        info->thisRunUnscaledTime = 70.0f;
        info->targetTime = 300.0f;
        info->missionConfig = Core::CoreScene::ContentLibrary()->MissionConfigs().front().Get();
        return info;
    }
    // Loads the summary for the record and runs until its buttons take clicks.
    void ShowSummary(std::shared_ptr<MissionSummaryInfo> info) {
        // The record has to be in place before the load starts, because the scene shows the last
        // played mission from the session data.
        Save::SaveGameData::Instance()->CurrentSessionData().SetLastPlayedMissionSummary(std::move(info));
        // Shared ownership lets the driven load still write its outcome if an assertion leaves
        // this function early.
        auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
        Core::Loading::Testing::Drive(LevelSummaryScene::LoadAsync({}), outcome).Forget(flows);
        ASSERT_TRUE(RunUntil([&] { return outcome->done; }, 72 * 10));
        ASSERT_EQ(outcome->error, "");
        // The load finishes before the reveal does, so this waits further. Either button will do,
        // because a run may offer just one of them.
        ASSERT_TRUE(RunUntil(
            [this] {
                return Interactable(Buttons()->continueButton.Get()) ||
                       Interactable(Buttons()->restartButton.Get());
            },
            72 * 30));
    }
    // Looked up afresh on every call, so no pointer survives from a summary scene that has since
    // been replaced.
    static Gameplay::UI::LevelSummary::LevelSummaryButtons* Buttons() {
        return Smeltry::FindObjectOfType<Gameplay::UI::LevelSummary::LevelSummaryButtons>(true);
    }
    // Both conditions are needed: a button on a hidden object can still be flagged interactable.
    // Null counts as not interactable, whereas Shown expects a real button.
    static bool Interactable(Smeltry::Button* button) {
        return button != nullptr && button->GetTrellin()->ActiveInHierarchy() && button->IsInteractable();
    }
    static bool Shown(Smeltry::Button* button) { return button->GetTrellin()->ActiveInHierarchy(); }

    // The test's name is part of the folder name, so two tests running in separate processes don't
    // share save files.
    fs::path data = fs::temp_directory_path() /
                    ("grimhollow_summary_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(LevelSummaryEntryPointTest, AFirstTimePlayersDeathOffersRestartOnlyAndACompletionContinueOnly) {
    struct Case {
        EndMissionReason reason;
        bool continueShown;
        bool restartShown;
        const char* line;
    };
    // Both cases run on the same save and engine, so the death is shown after the completion has
    // already led to the hub.
    for (const Case& c :
         {Case{EndMissionReason::Completed, true, false, "Level summary: Completed in 01:05.250, rank S"},
          Case{EndMissionReason::Died, false, true, "Level summary: Died in 01:05.250, rank S"}}) {
        SCOPED_TRACE(c.line);
        ShowSummary(Record(c.reason));
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(Shown(Buttons()->continueButton.Get()), c.continueShown);
        EXPECT_EQ(Shown(Buttons()->restartButton.Get()), c.restartShown);
        const auto* board = Smeltry::FindObjectOfType<Hub::Leaderboards::LeaderboardDisplay>(true);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->CurrentLeaderboardApiName(),
                  Core::CoreScene::ContentLibrary()->MissionConfigs().front()->LeaderboardApiName());

        (c.continueShown ? Buttons()->continueButton : Buttons()->restartButton)->onClick.Invoke();
        if (c.continueShown) {
            ASSERT_TRUE(RunUntil([this] { return log.Contains("Hub reached"); }, 72 * 10));
        } else {
            ASSERT_TRUE(RunUntil(
                [] { return Smeltry::SceneManager::GetActiveScene().Name() == "Quarry_Phase1"; }, 72 * 10))
                << "Restart plays the mission again";
        }
        // The log line or the active scene's name may appear while the loader is still busy; the
        // next case must not start its own load before that change ends.
        RunUntil([] { return !Core::Loading::SceneLoader::IsChangingScene(); }, 72 * 10);
    }
}

// ShowSummary can't be used here: it waits for the buttons, which stay blocked until the popups
// are closed. The record holds plain flags, so the order checked below comes from the scene.
TEST_F(LevelSummaryEntryPointTest, CoachingPopupsComeOneAfterAnotherInTheirFixedOrder) {
    auto info = Record(EndMissionReason::Completed);
    info->shouldShowTrainingWheelsPopup = true;
    info->shouldShowApprenticePerkSuggestionPopup = true;
    info->shouldShowProjectilePopup = true;
    Save::SaveGameData::Instance()->CurrentSessionData().SetLastPlayedMissionSummary(info);
    auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
    Core::Loading::Testing::Drive(LevelSummaryScene::LoadAsync({}), outcome).Forget(flows);
    ASSERT_TRUE(RunUntil([&] { return outcome->done; }, 72 * 10));

    std::vector<std::string> order;
    for (int shown = 0; shown < 3; ++shown) {
        NoobScreenPopup* open = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                for (NoobScreenPopup* popup : Smeltry::FindObjectsOfType<NoobScreenPopup>(true)) {
                    if (popup->IsShowing()) open = popup;
                }
                return open != nullptr;
            },
            72 * 5));
        order.push_back(open->GetTrellin()->Name());
        // The perk popup closes through its equip button.
        if (open->equipButton.Get() != nullptr) {
            open->equipButton->onClick.Invoke();
        } else {
            open->continueButton->onClick.Invoke();
        }
        // No frame runs between the click and this check, so closing must be immediate; otherwise
        // the next round could find the same popup again.
        EXPECT_FALSE(open->IsShowing());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"ApprenticePopup", "ProjectilesPopup", "TrainingWheelsPopup"}));
    EXPECT_TRUE(Save::SaveGameData::Instance()->OnboardingData().HasSeenProjectilePopup());
    EXPECT_TRUE(RunUntil([this] { return Interactable(Buttons()->continueButton.Get()); }, 72 * 30));
}

TEST_F(LevelSummaryEntryPointTest, ThePerkPopupEquipsTheOwnedApprenticeOnceAndClosesWhateverTheSaveHolds) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Popup");
    auto* popup = object->AddComponent<NoobScreenPopup>();
    popup->equipButton =
        Smeltry::Trellin::Create("Equip", object->GetTransform())->AddComponent<Smeltry::Button>();
    // Clearing the listeners and running two frames lets one showing finish before the next, so a
    // later click reaches only its own.
    const auto equip = [&] {
        popup->ShowAsync().Forget(flows);
        ASSERT_TRUE(popup->IsShowing());
        popup->equipButton->onClick.Invoke();
        EXPECT_FALSE(popup->IsShowing()) << "the popup closes";
        popup->equipButton->onClick.Clear();
        RunFrames(2);
    };
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const auto slot = save->Loadout().PerkSlot1();
    ASSERT_NE(slot, nullptr);
    // With the slot emptied, the first check can pass only if the popup itself equips the perk.
    slot->Unequip();
    const auto apprentice = save->Inventory().FindPerk(Config::PerkType::Apprentice);
    ASSERT_NE(apprentice, nullptr) << "a new game owns the perk";

    equip();
    EXPECT_EQ(slot->CurrentItem(), std::static_pointer_cast<Save::InventoryItem>(apprentice));
    // Equipping what the slot already holds would throw and keep the popup up for good.
    equip();
    EXPECT_EQ(slot->CurrentItem(), std::static_pointer_cast<Save::InventoryItem>(apprentice));
    // A record without the perk or the slot.
    Save::SaveGameData::ResetInstance();
    // The earlier save pointer is not used past the reset; what remains to check is that the popup
    // still closes.
    equip();
}

TEST_F(LevelSummaryEntryPointTest, ALanguageChangeWritesTheMissionsNameAgain) {
    ShowSummary(Record(EndMissionReason::Completed));
    Smeltry::Trellin* canvas = Smeltry::Trellin::Find("SummaryCanvas");
    ASSERT_NE(canvas, nullptr);
    Smeltry::Transform* name = canvas->GetTransform()->Find("MissionName");
    ASSERT_NE(name, nullptr);
    auto* text = name->GetTrellin()->GetComponent<Smeltry::Text>();
    const std::string shown = text->text();
    ASSERT_FALSE(shown.empty());
    // Without this overwrite the final comparison would pass even if nothing rewrote the text on a
    // language change.
    text->SetText("stale");
    // The bundled content has English only: the other language's text differs, and back in
    // English the name reads as it did.
    Smeltry::LocalizationManager::SetCurrentLanguage("French");
    EXPECT_NE(text->text(), "stale");
    Smeltry::LocalizationManager::SetCurrentLanguage("English");
    EXPECT_EQ(text->text(), shown);
}

}  // namespace
}  // namespace Grimhollow::LevelSummary
