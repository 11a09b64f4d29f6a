/*
 * Loads the core scene with a new save, drives the hub load to its end, then reports the headset
 * as taken off and checks that the menu opens and closes again through the real wiring. The
 * fixture resets the save, the vendor state and the loader around each test, because they outlive
 * a single one. Waiting is done with RunUntil and a limit, so a flow that never finishes fails the
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/loading/landing_page_scene.h"
#include "core/loading/loading_test_support.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "core/vr/vr_player_rig.h"
#include "engine/object/time.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/vendor/vendor_runtime.h"
#include "foundation/register_types.h"
#include "hub/hub_entry_point.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/player/hub_player_rig.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {
namespace {

namespace fs = std::filesystem;

// The bundled core scene's pause menu, reached from a real session: the hub's.
class PauseMenuContentTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        // Saves go to the test's own directory, so a player's real data is not touched.
        s.persistentDataPath = data.string();
        return s;
    }
    void SetUp() override {
        // Also cleared at the start: a run that broke off could have left a save, which would then
        // be loaded where a new game is expected.
        fs::remove_all(data);
        fs::create_directories(data);
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        // Both start as true because PauseMenuInvoker reacts to a change from true to false, not
        // to the state itself.
        Smeltry::VendorRuntime::SetUserPresent(true);
        Smeltry::VendorRuntime::SetInputFocus(true);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    void TearDown() override {
        // A failed assertion can leave the test with the user still absent, which would carry over
        // to the next one.
        Smeltry::VendorRuntime::SetUserPresent(true);
        EngineFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        fs::remove_all(data);
    }

    fs::path data =
        fs::temp_directory_path() /
        ("grimhollow_pause_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(PauseMenuContentTest, TakingTheHeadsetOffInTheHubOpensTheCoreScenesMenuAndContinueClosesIt) {
    PauseMenu* menu = PauseMenu::Instance();
    ASSERT_NE(menu, nullptr) << "the core scene holds the menu";
    // Shared with the driven flow, which may outlive this function when an assertion returns
    // early.
    auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
    Core::Loading::Testing::Drive(Core::Loading::HubScene::LoadAsync(), outcome).Forget(flows);
    ASSERT_TRUE(RunUntil([&] { return outcome->done; }, 72 * 10));
    ASSERT_EQ(outcome->error, "");
    ASSERT_EQ(PauseMenu::Instance(), menu) << "kept across the change";

    Smeltry::VendorRuntime::SetUserPresent(false);
    // IsOpen alone is true from the start of the fade, when the game rig is still active; the end
    // of the transition marks the finished swap.
    ASSERT_TRUE(RunUntil([menu] { return menu->IsOpen() && !menu->IsTransitioning(); }, 72 * 3));
    EXPECT_EQ(Smeltry::Time::timeScale(), 0.0f) << "the hub session's time service reached the menu";
    auto* hub = Smeltry::FindObjectOfType<Hub::HubEntryPoint>();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->PlayerRig()->MainRig()->GetTrellin()->ActiveInHierarchy());
    EXPECT_TRUE(menu->pauseMenuPlayerRig->GetTrellin()->ActiveInHierarchy());

    Smeltry::VendorRuntime::SetUserPresent(true);
    // Putting the headset back on does not close the menu, so the Continue button's handler is
    // called directly.
    menu->Unpause();
    ASSERT_TRUE(RunUntil([menu] { return !menu->IsOpen(); }, 72 * 3));
    EXPECT_EQ(Smeltry::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hub->PlayerRig()->MainRig()->GetTrellin()->ActiveInHierarchy());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::PauseMenu
