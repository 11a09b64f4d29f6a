/*
 * Runs whole changes into the landing page and the hub over the bundled content and inspects what
 * is left afterwards. The fixture gives a test its own save folder, loads the core scene
 * additively and waits for the save to finish loading, since the changes read both the content
 * library and the save. Run then drives a change to its end and fails on an error. Earn and
 * SavedText work as a pair: an amount put in memory shows up in the file once something has saved.
 */
#include "core/loading/landing_page_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/input/input_consumer.h"
#include "core/loading/loading_test_support.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "core/vr/vr_player_rig.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"
#include "hub/hub_entry_point.h"
#include "hub/hub_player_back_invoker.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/player/hub_player_rig.h"
#include "mission/session/game_mode_access_service.h"
#include "mission/session/game_session.h"
#include "mission/session/hub_player_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/weapon_render_target_library_access_service.h"

namespace Grimhollow::Core::Loading {
namespace {

namespace fs = std::filesystem;

using Testing::Drive;
using Testing::Outcome;

// The bundled content with the core scene loaded but not initialised: its library, its headset
// camera and a save that has finished loading.
class LoaderFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        // Saves go to the test's own folder, and the startup bank gives the audio state calls
        // something to act on.
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = data.string();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        // A folder left by an interrupted run would be loaded as an existing save, so it goes
        // before the save data is created.
        fs::remove_all(data);
        fs::create_directories(data);
        // The save data is a process-wide instance; without this a test could begin with the
        // wallet and play mode of the one before.
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(Smeltry::SceneManager::LoadScene(CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                        .IsValid());
        ASSERT_NE(CoreScene::ContentLibrary(), nullptr);
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*CoreScene::ContentLibrary());
        // Loading the save takes frames; the limit is 72 of them.
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        fs::remove_all(data);
    }

    // Fails the test when the change has not ended within 720 frames or ended with an error. An
    // ASSERT leaves just this helper, so the calling test carries on to its own checks.
    void Run(Smeltry::SharedTask<> change) {
        auto outcome = std::make_shared<Outcome>();
        Drive(std::move(change), outcome).Forget(flows);
        ASSERT_TRUE(RunUntil([&] { return outcome->done; }, 72 * 10));
        ASSERT_EQ(outcome->error, "");
    }
    std::string SavedText() const {
        // Searches by file name because the save's depth below the folder is left open. No file
        // gives an empty string, which the no-save check also accepts.
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.path().filename() == "save.json") {
                std::ifstream in(entry.path());
                return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            }
        }
        return {};
    }
    // A change to the record in memory that only a save would put in the file.
    static void Earn() { Save::SaveGameData::Instance()->Inventory().CurrencyWallet().Adjust(4242); }

    // Named after the running test, so tests run side by side in separate processes do not delete
    // each other's saves.
    fs::path data = fs::temp_directory_path() /
                    ("grimhollow_loaders_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

class LandingPageSceneTest : public LoaderFixture {};
class HubSceneTest : public LoaderFixture {};

TEST_F(LandingPageSceneTest, ChoosesTheLandingPageByPlayModeAndDoesNotSave) {
    struct Case {
        bool arcade;
        const char* scene;
    };
    // The second case starts from the landing page the first one loaded, so the mode is read anew
    // for each change.
    for (const Case& c : {Case{false, "LandingPage"}, Case{true, "ArcadeLandingPage"}}) {
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(
            c.arcade);
        Earn();
        int cleanups = 0;
        Run(LandingPageScene::LoadAsync([&] { ++cleanups; }));
        EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), c.scene);
        EXPECT_EQ(cleanups, 1);
        EXPECT_EQ(SavedText().find("4242"), std::string::npos)
            << c.scene << ": the landing page's clean-up does not save";
    }
}

TEST_F(LandingPageSceneTest, ChangeDetachesTheHeadsetCameraAndKeepsIt) {
    Cameras::HeadsetCamera* camera = Cameras::HeadsetCamera::Instance();
    ASSERT_NE(camera, nullptr);
    // This head belongs to a scene the change unloads, so the camera is hanging on something about
    // to be destroyed.
    Smeltry::Trellin* head = Smeltry::Trellin::Create("Head");
    head->GetTransform()->SetPosition({1.0f, 1.7f, 2.0f});
    camera->AttachToNewParent(head->GetTransform());
    Run(LandingPageScene::LoadAsync());

    ASSERT_EQ(Cameras::HeadsetCamera::Instance(), camera) << "the camera survives the change";
    // Left on the old head it would have gone with it; the landing page's own rig takes it up.
    const Smeltry::Transform* parent = camera->GetTransform()->Parent();
    ASSERT_NE(parent, nullptr);
    // The old head had the same name, so it is the scene that tells the new parent from it.
    EXPECT_EQ(parent->GetTrellin()->GetScene(), Smeltry::SceneManager::GetActiveScene());
    EXPECT_EQ(parent->GetTrellin()->Name(), "Head");
    EXPECT_EQ(camera->GetTransform()->Position(), parent->Position())
        << "at the rig's head, wherever the headset put it";
}

TEST_F(HubSceneTest, CleanUpSavesEvenWithoutAHandlerAndTheHubIsInitialised) {
    Earn();
    // No handler is passed, so the save comes from HubScene's own wrapper around it.
    Run(HubScene::LoadAsync());
    EXPECT_NE(SavedText().find("4242"), std::string::npos) << "the hub's clean-up saves the game";
    EXPECT_TRUE(log.Contains("Hub reached")) << "the hub's entry point was initialised";
    // GamePause and its OFF state, as the bundled bank numbers them.
    constexpr Smeltry::AudioId kGamePause = 3092587493u;
    constexpr Smeltry::AudioId kOff = 930712164u;
    // Read after the change has ended, because HubScene::Run sets the state after its await. A
    // missing state would compare unequal as an empty optional.
    EXPECT_EQ(Smeltry::AudioEngine::CurrentState(kGamePause), std::optional<Smeltry::AudioId>(kOff));
}

TEST_F(HubSceneTest, TheEntryPointLoadsTheHubRigAndPlaysItsSessionOnceTheLoadingScreenHides) {
    Run(HubScene::LoadAsync());
    EXPECT_FALSE(log.Contains(Hub::HubEntryPoint::kInitializationFailedMessage));
    auto* entryPoint = Smeltry::FindObjectOfType<Hub::HubEntryPoint>();
    ASSERT_NE(entryPoint, nullptr);
    Gameplay::HubPlayerRig* rig = entryPoint->PlayerRig();
    ASSERT_NE(rig, nullptr);
    // Being in the active scene, the rig goes when the hub is unloaded.
    EXPECT_EQ(rig->GetTrellin()->GetScene(), Smeltry::SceneManager::GetActiveScene())
        << "the rig is the hub's";

    Gameplay::GameSession* session = entryPoint->Session();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(session->IsInitialized());
    auto& container = session->DependencyContainer();
    EXPECT_EQ(container.GetDependency<Gameplay::GameModeAccessService>()->CurrentGameMode(),
              Gameplay::GameMode::Hub);
    const auto* access = container.GetDependency<Gameplay::HubPlayerAccessService>();
    ASSERT_NE(access, nullptr);
    // Compared by address: the service must hand out the rig's own objects.
    EXPECT_EQ(access->PlayerRig(), rig->MainRig());
    EXPECT_EQ(access->BackInvoker(), rig->BackInvoker());
    EXPECT_EQ(access->PauseMenuInvoker(), rig->PauseMenuInvoker());
    const auto* library = container.GetDependency<Gameplay::WeaponRenderTargetLibraryAccessService>();
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library->Library(), nullptr) << "the hub scene's gun previews";
    const auto* loadout = container.GetDependency<Gameplay::LoadoutService>();
    ASSERT_NE(loadout, nullptr);
    // Also by address, so the session works on the save's own loadout and not on a copy.
    EXPECT_EQ(loadout->CurrentLoadout(), &Save::SaveGameData::Instance()->Loadout());

    // The loading screen has gone by the end of the change, so play has begun.
    ASSERT_NE(access->InputConsumer(), nullptr);
    EXPECT_TRUE(access->InputConsumer()->Enabled()) << "the session started";
}

}  // namespace
}  // namespace Grimhollow::Core::Loading
