#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arcade/arcade_leaderboard_sequence.h"
#include "arcade/arcade_mode_shop.h"
#include "arcade/arcade_new_best_sequence.h"
#include "arcade/arcade_points_summary_sequence.h"
#include "arcade/progression_canvas_sequence.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/object_queries.h"
#include "engine/ui/button.h"
#include "hub/ui/canvas_animator.h"

#include "core/input/controller_types.h"
#include "core/input/vr_controller_handler_creation_service.h"
#include "core/loading/loading_test_support.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/current_session_data.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/input/input_mapping.h"
#include "engine/object/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "engine/xr/input_script.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/register_types.h"
#include "ingame_ui/summary/level_summary_scene.h"

namespace Grimhollow::Arcade::Testing {

// Presses the continue of whichever end-of-run page offers it, as a player going through the pages
// would, and notes each page once.
class EndOfRunPagesPressed {
  public:
    static inline const std::vector<std::string> kAllPages{"progression", "points summary", "new best",
                                                           "leaderboard"};

    void PressOffered() {
        for (auto* page : Smeltry::FindObjectsOfType<ProgressionCanvasSequence>())
            if (Shown(page->canvasAnimator)) Press("progression", page->continueButton.Get(), page);
        for (auto* page : Smeltry::FindObjectsOfType<ArcadePointsSummarySequence>())
            if (Shown(page->canvasAnimator)) Press("points summary", page->continueButton.Get(), page);
        for (auto* page : Smeltry::FindObjectsOfType<ArcadeNewBestSequence>())
            if (Shown(page->canvasAnimator)) Press("new best", page->continueButton.Get(), page);
        for (auto* page : Smeltry::FindObjectsOfType<ArcadeLeaderboardSequence>()) {
            Smeltry::Button* button = page->continueButton.Get();
            if (Shown(page->canvasAnimator) && button != nullptr && button->IsInteractable() &&
                Note("leaderboard")) {
                button->onClick.Invoke();
                NoteButtonSound("leaderboard", page);
            }
        }
    }
    const std::vector<std::string>& Pressed() const { return pressed; }
    // The button-sounds switch each page's object held right after its continue was pressed.
    const std::map<std::string, std::optional<Smeltry::AudioId>>& ButtonSoundAtPress() const {
        return buttonSoundAtPress;
    }
    static constexpr Smeltry::AudioId kButtonSoundsGroup = 3316583596u;  // ScoreScreenButtons

  private:
    // A page is pressed only while it is up, as only then can the pointer reach it.
    static bool Shown(const Smeltry::Ref<Hub::UI::CanvasAnimator>& animator) {
        return animator && !animator->IsHidden();
    }
    void Press(const std::string& page, ArcadeContinueButton* button, const Smeltry::Cogwork* sequence) {
        if (button == nullptr || !button->IsInteractable() || !Note(page)) return;
        button->HandleClick();
        NoteButtonSound(page, sequence);
    }
    void NoteButtonSound(const std::string& page, const Smeltry::Cogwork* sequence) {
        buttonSoundAtPress[page] =
            Smeltry::AudioEngine::CurrentSwitch(kButtonSoundsGroup, sequence->GetTrellin());
    }
    bool Note(const std::string& page) {
        for (const std::string& seen : pressed)
            if (seen == page) return false;
        pressed.push_back(page);
        return true;
    }
    std::vector<std::string> pressed;
    std::map<std::string, std::optional<Smeltry::AudioId>> buttonSoundAtPress;
};

// The bundled content with the core scene (its content library) and a finished save in a data
// directory of the test's own.
class ArcadeContentFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = data.string();
        s.audio.startupBanks = {"Audio/SampleBank.json", "Audio/MenusBank.json"};
        return s;
    }
    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        ASSERT_NE(Core::CoreScene::ContentLibrary(), nullptr);
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        std::filesystem::remove_all(data);
    }

    // A fresh, initialised run in arcade mode, put in the session record.
    static Save::ArcadeModeSessionData& StartRun() {
        auto run = std::make_shared<Save::ArcadeModeSessionData>();
        run->Init();
        run->SetIsArcadeMode(true);
        Save::SaveGameData::Instance()->CurrentSessionData().SetArcadeModeSessionData(run);
        return *run;
    }
    static Save::ArcadeModeSessionData& Run() {
        return *Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    }

    // The game's controller input as the runner starts it: the bundled mapping on a headset with
    // both controllers, so the scene's input consumers read what a script presses. Without it every
    // consumer stays uninitialised and reads nothing.
    static void StartControllerInput() {
        Smeltry::Input::InputMapping::Start(
            Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
        Core::Input::VrControllerHandlerCreationService::PublishPlatform(
            {true, false, true, Platform::ControllerType::OculusTouch});
    }
    // Plays `events` (an input script's event list) with frames counted from now: a script's frames
    // are the engine's, so one written from frame 1 would have played out before the scene loaded.
    static void ScriptFromNow(const std::vector<std::string>& events) {
        std::string list;
        for (const std::string& event : events) {
            if (!list.empty()) list += ", ";
            list += event;
        }
        Smeltry::XRDeviceLayer::SetProvider(std::make_unique<Smeltry::InputScriptProvider>(
            Smeltry::InputScript::Parse("{\"events\": [" + list + "]}", "test script")));
    }
    // A script event pressing (1) or letting go (0) the right trigger `frames` from now.
    static std::string RightTriggerIn(int frames, int value) {
        return "{\"frame\": " + std::to_string(Smeltry::Time::frameCount() + frames) +
               ", \"type\": \"feature\", \"device\": \"RightHand\", \"usage\": \"Trigger\", \"value\": " +
               std::to_string(value) + "}";
    }

    // Whether a logged line starts with `prefix`.
    bool LoggedLineStartingWith(const std::string& prefix) const {
        for (const Smeltry::Testing::LogCapture::Entry& entry : log.Entries())
            if (entry.message.starts_with(prefix)) return true;
        return false;
    }

    std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("grimhollow_arcade_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

// The arcade between-levels scene, loaded as the end of an arcade level loads it.
class ArcadeBetweenLevelsFixture : public ArcadeContentFixture {
  protected:
    static constexpr int kSceneFrames = 72 * 15;

    static std::shared_ptr<LevelSummary::MissionSummaryInfo> Summary(Config::MissionConfig* mission,
                                                                     Gameplay::EndMissionReason reason) {
        auto info = std::make_shared<LevelSummary::MissionSummaryInfo>();
        info->endMissionReason = reason;
        info->thisRunTime = 65.25f;
        info->thisRunUnscaledTime = 65.25f;
        info->missionConfig = mission;
        return info;
    }
    // Records `summary` as the level's end and runs until the scene has loaded and stands still.
    void LoadBetweenLevels(std::shared_ptr<LevelSummary::MissionSummaryInfo> summary) {
        Save::SaveGameData::Instance()->CurrentSessionData().SetLastPlayedMissionSummary(std::move(summary));
        auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
        Core::Loading::Testing::Drive(LevelSummary::LevelSummaryScene::LoadAsync({}), outcome).Forget(flows);
        ASSERT_TRUE(RunUntil([&] { return outcome->done; }, kSceneFrames));
        ASSERT_EQ(outcome->error, "");
        ASSERT_TRUE(RunUntil([] { return !Core::Loading::SceneLoader::IsChangingScene(); }, kSceneFrames));
    }
};

}  // namespace Grimhollow::Arcade::Testing
