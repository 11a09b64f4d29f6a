#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "core/config/wise_ids.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/headless_runner.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/vendor/vendor_runtime.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/options/options_sub_menu_canvas.h"
#include "ingame_ui/options/root_options_menu.h"
#include "ingame_ui/options/volume_slider_option.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Gameplay::UI::PauseMenu::PauseMenu;
using Gameplay::UI::PauseMenu::Options::VolumeSliderOption;

constexpr int kMaxFrames = 72 * 20;

// The sample mission through the runner's code path, paused by taking the headset off and driven
// through the core scene's own menu buttons.
class RootOptionsMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_options_menu_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        RunOptions options;
        options.dataPath = data.string();
        options.mission = "Game/Configs/Missions/Quarry.asset.json";
        ASSERT_TRUE(BeginRun(options));
        ASSERT_TRUE(StepUntil([] {
            const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
            Gameplay::GameSession* session = controller != nullptr ? controller->Session() : nullptr;
            const auto* movement =
                session != nullptr
                    ? session->DependencyContainer().GetDependency<Gameplay::PlayerMovementService>()
                    : nullptr;
            return movement != nullptr && movement->CurrentNode() != nullptr && !movement->IsMoving() &&
                   !Core::Loading::SceneLoader::IsChangingScene();
        })) << "the mission starts";
        menu = PauseMenu::Instance();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        Smeltry::VendorRuntime::SetUserPresent(true);
        EXPECT_EQ(EndRun(), 0);
        fs::remove_all(data);
    }

    static bool StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            if (done()) return true;
            Smeltry::Application::Step();
        }
        return done();
    }
    static bool Shown(const Smeltry::Ref<Hub::UI::CanvasAnimator>& panel) {
        return panel.Get() != nullptr && !panel->IsHidden();
    }
    static bool Hidden(const Smeltry::Ref<Hub::UI::CanvasAnimator>& panel) {
        return panel.Get() != nullptr && panel->IsHidden();
    }
    static void Click(const Smeltry::Ref<Smeltry::Button>& button) {
        ASSERT_NE(button.Get(), nullptr);
        button->onClick.Invoke();
    }

    void Pause() {
        Smeltry::VendorRuntime::SetUserPresent(false);
        ASSERT_TRUE(StepUntil([this] { return menu->IsOpen() && !menu->IsTransitioning(); }));
        Smeltry::VendorRuntime::SetUserPresent(true);
    }
    // Pause menu → Options → Audio.
    void OpenAudio() {
        Click(menu->optionsButton);
        auto* options = menu->rootOptionsMenu.Get();
        ASSERT_NE(options, nullptr) << "the core scene's pause menu has its options";
        ASSERT_TRUE(StepUntil([&] { return Shown(options->canvasAnimator); }));
        Click(options->audioButton);
        ASSERT_NE(options->audioSubMenuCanvas.Get(), nullptr);
        ASSERT_TRUE(StepUntil([&] {
            return Hidden(options->canvasAnimator) && Shown(options->audioSubMenuCanvas->canvasAnimator);
        }));
    }
    // Audio → Options → pause menu → Continue.
    void CloseAll() {
        auto* options = menu->rootOptionsMenu.Get();
        Click(options->audioSubMenuCanvas->backButton);
        ASSERT_TRUE(StepUntil([&] { return Shown(options->canvasAnimator); }));
        Click(options->backButton);
        ASSERT_TRUE(StepUntil([&] { return Shown(menu->canvasAnimator); }));
        Click(menu->continueButton);
        ASSERT_TRUE(StepUntil([this] { return !menu->IsOpen(); }));
    }
    VolumeSliderOption* MasterRow() const {
        for (auto* row : menu->rootOptionsMenu->audioSubMenuCanvas->GetTrellin()
                             ->GetComponentsInChildren<VolumeSliderOption>(true)) {
            if (row->rtpc.ParameterId() == WiseIds::GAME_PARAMETERS::VOLUME_MASTER) return row;
        }
        return nullptr;
    }
    static fs::path SaveFile() { return Save::SaveGameData::Instance()->SaveFilePath(); }
    static nlohmann::json SavedOptions() {
        std::ifstream in(SaveFile());
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}))["optionsData"];
    }

    fs::path data;
    PauseMenu* menu = nullptr;
};

TEST_F(RootOptionsMenuTest, SteppingTheMasterVolumeLeftSavesAndSetsItWhileOpeningAndClosingWriteNothing) {
    ASSERT_TRUE(fs::exists(SaveFile()));
    fs::remove(SaveFile());
    Pause();
    OpenAudio();
    VolumeSliderOption* master = MasterRow();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->percentageValueText->text(), "100%");
    CloseAll();
    EXPECT_FALSE(fs::exists(SaveFile())) << "opening and closing the menu alone writes nothing";

    Pause();
    OpenAudio();
    Click(master->leftButton);
    ASSERT_TRUE(fs::exists(SaveFile()));
    EXPECT_FLOAT_EQ(SavedOptions()["masterVolume"].get<float>(), 0.9f);
    EXPECT_FLOAT_EQ(Save::SaveGameData::Instance()->OptionsData().MasterVolume(), 0.9f);
    EXPECT_FLOAT_EQ(Smeltry::AudioEngine::RTPCValue(WiseIds::GAME_PARAMETERS::VOLUME_MASTER).value_or(-1.0f),
                    0.9f);
    EXPECT_EQ(master->percentageValueText->text(), "90%");
    CloseAll();
}

}  // namespace
}  // namespace Grimhollow
