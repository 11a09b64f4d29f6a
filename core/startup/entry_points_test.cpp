/*
 * These tests boot the game both ways, from a content scene opened by itself and from the
 * bootstrap scene, and check what has happened by the end. Probe components write each call they
 * receive into the fixture's journal, so order and number of calls can be compared as one list;
 * the rest is read from the log, the sound engine's record and the run's singletons. Each test
 * steps frames until a condition holds and then asserts. The fixture gives each test its own data
 * directory and resets the save and platform state that would otherwise carry over.
 */
#include "core/startup/entry_points.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/config/wise_ids.h"
#include "core/loading/scene_lifecycle.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/app/application.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/xr/xr_management.h"
#include "foundation/register_types.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Core {
namespace {

namespace fs = std::filesystem;
using Journal = std::vector<std::string>;

// A scene's entry point with both initialisers; registers for the broadcasts when created.
class EntryProbe : public Smeltry::Cogwork,
                   public Loading::ISceneInitializerAsync,
                   public Loading::ISceneInitializer,
                   public Loading::ISceneInitializedHandler,
                   public Loading::ILoadingScreenHiddenHandler {
  public:
    // Points at the fixture's journal and must be set before the first frame runs, since the
    // handlers use it unchecked.
    Journal* journal = nullptr;
    // Both times are unscaled, so their difference measures the blackscreen's fade between the two
    // broadcasts.
    float initializedAt = 0.0f;
    float hiddenAt = 0.0f;

    Smeltry::Task<> InitializeSceneAsync() override {
        // Written at the call itself, while the returned task takes one more frame. If the boot
        // did not await that task, the later entries would not be held back by it.
        journal->push_back("initialize async");
        return Done();
    }
    void InitializeScene() override { journal->push_back("initialize"); }
    void HandleSceneInitialized() override {
        journal->push_back("initialized");
        initializedAt = Smeltry::Time::unscaledTime();
    }
    void HandleLoadingScreenHidden() override {
        journal->push_back("hidden");
        hiddenAt = Smeltry::Time::unscaledTime();
    }

  private:
    static Smeltry::Task<> Done() { co_await Smeltry::NextFrame(); }
};

// Hears the broadcasts without being an initialiser.
class BroadcastProbe : public Smeltry::Cogwork,
                       public Loading::ISceneInitializedHandler,
                       public Loading::ILoadingScreenHiddenHandler {
  public:
    Journal* journal = nullptr;
    void HandleSceneInitialized() override { journal->push_back("plain initialized"); }
    void HandleLoadingScreenHidden() override { journal->push_back("plain hidden"); }
};

// The bundled content, with the run's files in a data directory of the test's own.
class StartUpFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        // Keeps the base fixture's settings and changes only where the run's files go.
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = data.string();
        return s;
    }
    void SetUp() override {
        // Leftovers of an aborted earlier run are wiped and the save instance dropped before the
        // engine starts, so no old save can be picked up.
        fs::remove_all(data);
        fs::create_directories(data);
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
    }
    void TearDown() override {
        // The engine goes down first, while the platform and save objects still exist; the
        // directory is removed last, when nothing of the run should still write to it.
        EngineFixture::TearDown();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        fs::remove_all(data);
    }

    // A content scene opened on its own: an entry object with the given probe and an AutoStarter.
    template <class Probe>
    Probe* OpenSceneWith(const char* name) {
        // Single mode replaces the open scene. The probe gets its journal and is registered before
        // the AutoStarter is added, so it is listening before any boot can broadcast.
        Smeltry::SceneManager::CreateScene("Standalone", Smeltry::LoadSceneMode::Single);
        Smeltry::Trellin* entry = Smeltry::Trellin::Create(name);
        auto* probe = entry->AddComponent<Probe>();
        probe->journal = &journal;
        Tarsk::Utils::SceneBroadcaster::RegisterReceiver(probe);
        entry->AddComponent<AutoStarter>();
        return probe;
    }

    // Built from the running test's name, so tests with different names do not share files.
    // MakeSettings reads it during the base SetUp, which works because members are initialised
    // when the fixture is constructed.
    fs::path data = fs::temp_directory_path() /
                    ("grimhollow_startup_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Journal journal;
};

// These add nothing to the fixture; they give each group of tests its own suite name.
class AutoStarterTest : public StartUpFixture {};
class MainEntryPointTest : public StartUpFixture {};
class CoreSceneTest : public StartUpFixture {};

TEST_F(AutoStarterTest, SceneOpenedOnItsOwnRunsItsInitialisersAndBothBroadcasts) {
    ASSERT_TRUE(AutoStarter::IsGameRunningStandalone());
    EntryProbe* probe = OpenSceneWith<EntryProbe>("EntryPoint");
    // The wait ends on the fourth entry, or fails after the limit of 72 * 10 = 720 frames.
    ASSERT_TRUE(RunUntil([&] { return journal.size() == 4; }, 72 * 10));

    EXPECT_EQ(journal, (Journal{"initialize async", "initialize", "initialized", "hidden"}));
    EXPECT_TRUE(log.Contains("AutoStarter is taking over!"));
    EXPECT_FALSE(AutoStarter::IsGameRunningStandalone());
    // The tolerance is one and a half frames at 72 per second, about 0.021 s, so a fade from
    // roughly 0.479 to 0.521 s passes; both broadcasts fall on whole frames.
    EXPECT_NEAR(probe->hiddenAt - probe->initializedAt, 0.5f, 1.5f / 72.0f) << "a 0.5 s fade-in";
    ASSERT_NE(CoreScene::Instance(), nullptr) << "the core scene was added beside the opened scene";
    EXPECT_NE(CoreScene::ContentLibrary(), nullptr);
    EXPECT_TRUE(Platform::PlatformUtility::IsInitialized());
    for (const std::string& line : log.Messages(Smeltry::LogType::Log)) {
        // rfind with position 0 matches only at the start of the line, so this is a prefix test.
        EXPECT_EQ(line.rfind("Showing the warning page", 0), std::string::npos)
            << "no warning pages: " << line;
    }
    ASSERT_NE(Cameras::HeadsetCamera::Instance(), nullptr);
    // Exactly one listener is expected although two scenes are open; a second one would fail here.
    const auto listeners = Smeltry::AudioEngine::Listeners();
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0], Cameras::HeadsetCamera::CurrentCamera()->GetTrellin())
        << "sound is heard from the head";
    EXPECT_EQ(Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted).size(), 1u) << "the music";
}

TEST_F(AutoStarterTest, EntryWithoutInitialisersStillGetsBothBroadcastsAndOnlyOneStarterTakesOver) {
    OpenSceneWith<BroadcastProbe>("PlainEntry");
    // Both starters exist before a frame runs; the first to start clears the flag and the other
    // must see that.
    Smeltry::Trellin::Create("SecondEntry")->AddComponent<AutoStarter>();
    ASSERT_TRUE(RunUntil([&] { return journal.size() == 2; }, 72 * 10));
    // Runs on for another 72 frames so that a late second boot would show up as extra journal
    // entries.
    RunFrames(72);
    EXPECT_EQ(journal, (Journal{"plain initialized", "plain hidden"}));
    int takeovers = 0;
    // The comparison yields 0 or 1, so the sum is the number of matching lines.
    for (const std::string& line : log.Messages(Smeltry::LogType::Log))
        takeovers += line == "AutoStarter is taking over!";
    EXPECT_EQ(takeovers, 1);
}

TEST_F(MainEntryPointTest, BootstrapSceneReachesTheLandingPageAndTheLibraryOutlivesTheCoreScene) {
    // No frame has run yet when the flag is checked, so Awake and not Start must have cleared it.
    Smeltry::SceneManager::LoadScene("Game/Scenes/System/Bootstrap");
    EXPECT_FALSE(AutoStarter::IsGameRunningStandalone()) << "cleared as the bootstrap scene is created";
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Landing page reached"); }, 72 * 10));
    EXPECT_FALSE(log.Contains("AutoStarter is taking over!"))
        << "the landing page's own starter stands aside";
    EXPECT_EQ(CoreScene::Instance(), nullptr) << "the first change unloaded the core scene";
    // The library must still be reachable through the static accessor although the component that
    // loaded it is gone.
    ASSERT_NE(CoreScene::ContentLibrary(), nullptr);
    EXPECT_NE(CoreScene::ContentLibrary()->LandingPageSceneConfig(), nullptr);
    EXPECT_NE(Cameras::HeadsetCamera::Instance(), nullptr) << "the headset camera survives the change";
    EXPECT_TRUE(Save::SaveGameData::Instance()->IsStartUpComplete());

    // Quitting long after the core scene went still shuts the XR layer down.
    auto* manager = Smeltry::XRGeneralSettings::Instance()->Manager();
    ASSERT_TRUE(manager->isInitializationComplete());
    // Starts as true so that a handler that is never called fails the test as well. The handler is
    // added late, after the boot, and looks at the XR state from within the quit event.
    bool xrRunningAtQuit = true;
    auto probe =
        Smeltry::Application::Quitting().Add([&] { xrRunningAtQuit = manager->isInitializationComplete(); });
    Smeltry::Application::Shutdown();
    EXPECT_FALSE(xrRunningAtQuit);
    // Starts the application again, so TearDown meets a running one as it does after the other
    // tests.
    Smeltry::Application::Initialize(MakeSettings());
}

// The player's sound settings reach the sound engine as the save loads, before anything plays.
TEST_F(CoreSceneTest, TheSavedSoundOptionsReachTheSoundEngineAtStartUp) {
    // The save lives in the platform's cloud directory for the signed-in player.
    const fs::path cloud = data / "platform" / "cloud" / "1001";
    fs::create_directories(cloud);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the boot below reads it. The four volumes all differ, so two swapped channels would be
    // noticed.
    std::ofstream(cloud / "save.json")
        << R"({"optionsData": {"masterVolume": 0.5, "musicVolume": 0.25, "sfxVolume": 0.75, )"
           R"("voiceoverVolume": 0.125, "mixMode": 1}})";
    Smeltry::SceneManager::LoadScene("Game/Scenes/System/Bootstrap");
    ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72 * 10));
    EXPECT_FALSE(log.Contains("Failed to load save game."));

    namespace Parameters = WiseIds::GAME_PARAMETERS;
    namespace MasterMix = WiseIds::STATES::MASTERMIX;
    // Each value is a sum of powers of two and exact as a float, which lets the checks below
    // compare with ==.
    const std::pair<Smeltry::AudioId, float> volumes[] = {{Parameters::VOLUME_MASTER, 0.5f},
                                                          {Parameters::VOLUME_MUSIC, 0.25f},
                                                          {Parameters::VOLUME_SFX, 0.75f},
                                                          {Parameters::VOLUME_VO, 0.125f}};
    for (const auto& [parameter, volume] : volumes) {
        bool recorded = false;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::ParameterSet)) {
            // Any matching entry will do, as the same parameter may be set more than once. The
            // object must be none, meaning the volume was set globally and not on one sound
            // object.
            recorded =
                recorded || (entry.id == parameter && entry.amount == volume && entry.objectId.IsNone());
        }
        EXPECT_TRUE(recorded) << parameter;
        // The record shows that the value was sent; this shows that nothing has replaced it since.
        EXPECT_EQ(Smeltry::AudioEngine::RTPCValue(parameter), volume) << parameter;
    }
    // The saved mixMode of 1 must arrive as the HEADPHONES state, checked in the record and as the
    // current state.
    bool mixSet = false;
    for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::StateSet)) {
        mixSet = mixSet || (entry.id == MasterMix::GROUP && entry.value == MasterMix::STATE::HEADPHONES);
    }
    EXPECT_TRUE(mixSet);
    EXPECT_EQ(Smeltry::AudioEngine::CurrentState(MasterMix::GROUP), MasterMix::STATE::HEADPHONES);
}

}  // namespace
}  // namespace Grimhollow::Core
