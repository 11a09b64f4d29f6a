/*
 * Drives SceneLoader through changes between tiny scenes written by the fixture and checks the
 * order of the steps. The fake screen, the receivers and the handlers append to one journal, so a
 * single comparison covers both order and absence. Tests begin in Leaving and mostly head for
 * Arriving; Start hands the change to a flow that records its outcome, and Finish runs frames
 * until that is done. The fixture replaces the recovery handler with one that notes its flag, so a
 * failure does not pull in the landing page.
 */
#include "core/loading/scene_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/loading/loading_test_support.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/app/application.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/resources.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/render/light_probes.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/register_types.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Core::Loading {
namespace {

using Tarsk::SceneMagic::SceneConfig;
using Tarsk::Utils::SceneBroadcaster;

// What happened during a change, in order.
using Journal = std::vector<std::string>;

// A loading screen whose fades take their duration on the unscaled clock.
class FakeScreen final : public ILoadingScreen {
  public:
    explicit FakeScreen(Journal& journal) : journal(journal) {}
    Smeltry::Task<> Show() override { return Fade("show", 0.5f); }
    Smeltry::Task<> Hide() override { return Fade("hide", 0.5f); }
    Smeltry::Task<> Show(float duration) override { return Fade("show", duration); }
    Smeltry::Task<> Hide(float duration) override { return Fade("hide", duration); }

  private:
    // The text is held by value, because the coroutine may run after the caller's string is gone.
    Smeltry::Task<> Fade(std::string what, float duration) {
        // Written when the fade begins, before the wait. The first three characters are enough for
        // the durations used: 1.5 becomes 1.500000 and is cut to 1.5.
        journal.push_back(what + " " + std::to_string(duration).substr(0, 3));
        co_await Smeltry::Delay(duration, Smeltry::Clock::Unscaled);
    }
    Journal& journal;
};

class Receiver : public Smeltry::Cogwork,
                 public ISceneInitializedHandler,
                 public ILoadingScreenHiddenHandler {
  public:
    // Has to be set before a broadcast, since the handlers use it without a null check.
    Journal* journal = nullptr;
    std::string name;
    void HandleSceneInitialized() override { journal->push_back(name + " initialized"); }
    void HandleLoadingScreenHidden() override { journal->push_back(name + " hidden"); }
};

// Receivers made before a change survive it, so only the purge can silence them.
Receiver* MakeReceiver(Journal& journal, std::string name, bool survives = false) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
    if (survives) Smeltry::Object::DontDestroyOnLoad(object);
    auto* receiver = object->AddComponent<Receiver>();
    receiver->journal = &journal;
    receiver->name = std::move(name);
    // Registered once the journal is in place, so a broadcast cannot meet a half-made receiver.
    SceneBroadcaster::RegisterReceiver(receiver);
    return receiver;
}

// Lets a handler of the async kind do its work in the plain call and return a task that ends
// without waiting.
Smeltry::Task<> Nothing() {
    co_return;
}

// A scene's component that leaves its scene, as the end of a mission or a menu's exit does.
class SceneChanger : public Smeltry::Cogwork {
  public:
    // Does not own the config; the fixture's arriving does.
    Smeltry::Ref<SceneConfig> destination;
    // Shared with the test, which reads it after the component has been destroyed.
    std::shared_ptr<bool> resumed;

  protected:
    // The flow is tied to the component, so unloading the component drops Leave at its await and
    // resumed stays false.
    void Start() override { Leave().Forget(this); }

  private:
    Smeltry::Task<> Leave() {
        SceneLoader loader;
        co_await loader.Load(destination);
        *resumed = true;
    }
};

using Testing::Drive;
using Testing::Outcome;

class SceneLoaderTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
        Write("Game/Scenes/System/Empty.smeltry", R"({"objects": []})");
        Write("Game/Scenes/Leaving.smeltry", R"({"objects": [{"name": "InLeaving"}]})");
        Write("Game/Scenes/Arriving.smeltry", R"({"objects": [{"name": "InArriving"}]})");
        // stopsAll makes posting the event show up as a StoppedAll call, which the tests count.
        Write("Audio/Bank.json",
              R"({"events": [{"id": 7, "name": "STOP_ALL_SOUNDS", "duration": 0, "stopsAll": true}]})");
        Smeltry::AudioEngine::LoadBank("Audio/Bank.json");
        Smeltry::SceneManager::LoadScene("Game/Scenes/Leaving");
        arriving = SceneConfig::ForScenes({"Game/Scenes/Arriving"});
        // Captures the fixture, so Reset in TearDown has to remove it before the fixture goes.
        SceneLoader::SetRecoveryHandler([this](bool wasRecovery) { recoveries.push_back(wasRecovery); });
    }
    void TearDown() override {
        // Before arriving is released, because a change still running refers to that config.
        SceneLoader::Reset();
        arriving.reset();
        ContentRootFixture::TearDown();
    }

    // The outcome is shared by the flow and the test, so it stays valid whichever ends first.
    std::shared_ptr<Outcome> Start(Smeltry::SharedTask<> change) {
        auto outcome = std::make_shared<Outcome>();
        Drive(std::move(change), outcome).Forget(flows);
        return outcome;
    }
    void Finish(const std::shared_ptr<Outcome>& outcome) {
        // Gives up after 720 frames. The assertion leaves this helper alone, so the test continues
        // and its later checks may fail too.
        ASSERT_TRUE(RunUntil([&] { return outcome->done; }, 72 * 10));
    }
    static bool IsLoaded(const std::string& name) {
        return Smeltry::SceneManager::GetSceneByName(name).IsValid();
    }

    Journal journal;
    std::unique_ptr<SceneConfig> arriving;
    std::vector<bool> recoveries;
};

TEST_F(SceneLoaderTest, FullChangeRunsEveryStepInOrderBehindTheScreen) {
    FakeScreen screen(journal);
    MakeReceiver(journal, "old", true);
    // Compared as differences, because scene loads before this may have counted already.
    const int probes = Smeltry::LightProbes::TetrahedralizeCount();
    const int unloads = Smeltry::Resources::UnloadUnusedAssetsCount();
    float cleanedAt = 0.0f;
    float arrivedAt = 0.0f;

    SceneLoader loader;
    loader.LoadingScreen = &screen;
    loader.SceneCleanupHandler = [&] {
        journal.push_back("cleanup");
        EXPECT_TRUE(IsLoaded("Leaving")) << "clean-up runs before the transit scene";
        // Taken before the transit load; arrivedAt is taken after the new set has loaded, so the
        // gap contains the whole transit wait.
        cleanedAt = Smeltry::Time::realtimeSinceStartup();
    };
    loader.SceneInitializationHandlerAsync = [&]() -> Smeltry::Task<> {
        journal.push_back("initialize async");
        arrivedAt = Smeltry::Time::realtimeSinceStartup();
        EXPECT_TRUE(IsLoaded("Arriving"));
        EXPECT_FALSE(IsLoaded("Empty")) << "the transit scene was replaced";
        // Made after the purge and before the broadcast, so it hears both events.
        MakeReceiver(journal, "new");
        return Nothing();
    };
    loader.SceneInitializationHandler = [&] { journal.push_back("initialize"); };
    auto outcome = Start(loader.Load(Smeltry::Ref<SceneConfig>(arriving.get())));
    Finish(outcome);

    EXPECT_EQ(outcome->error, "");
    // Show is called without a duration, giving the fake's 0.5, while Hide gets FADE_IN_DURATION,
    // 1.5.
    EXPECT_EQ(journal, (Journal{"show 0.5", "cleanup", "initialize async", "initialize", "new initialized",
                                "hide 1.5", "new hidden"}))
        << "the receiver registered before the purge hears nothing";
    EXPECT_GE(arrivedAt - cleanedAt, SceneLoader::TRANSIT_WAIT)
        << "a second of real time in the transit scene";
    EXPECT_FALSE(IsLoaded("Leaving"));
    EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), "Arriving");
    EXPECT_EQ(Smeltry::LightProbes::TetrahedralizeCount(), probes + 1);
    EXPECT_EQ(Smeltry::Resources::UnloadUnusedAssetsCount(), unloads + 1);
    EXPECT_EQ(Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::StoppedAll).size(), 1u);
    EXPECT_FALSE(SceneLoader::IsChangingScene());
}

TEST_F(SceneLoaderTest, AChangeOutlivesTheComponentThatStartedItAndWasUnloadedByIt) {
    auto* changer = Smeltry::Trellin::Create("Changer")->AddComponent<SceneChanger>();
    changer->destination = arriving.get();
    changer->resumed = std::make_shared<bool>(false);
    // Copied out because changer dangles once its scene is unloaded.
    const std::shared_ptr<bool> resumed = changer->resumed;
    const Smeltry::Ref<SceneChanger> handle(changer);
    // One frame lets Start run, which begins the change.
    RunFrames(1);
    ASSERT_TRUE(SceneLoader::IsChangingScene());

    // The test has no handle of its own here, as the component held it, so it polls the slot.
    ASSERT_TRUE(RunUntil([] { return !SceneLoader::IsChangingScene(); }, 72 * 10));
    EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), "Arriving") << "the next scene still arrives";
    EXPECT_FALSE(IsLoaded("Leaving"));
    EXPECT_FALSE(handle) << "the transit scene unloaded the component";
    EXPECT_FALSE(*resumed) << "its own flow went with it";
    EXPECT_TRUE(recoveries.empty());
}

TEST_F(SceneLoaderTest, WithoutUnloadOrScreenTheSetReplacesTheScenesAtOnce) {
    MakeReceiver(journal, "old", true);
    SceneLoader loader;
    loader.ShouldUnloadCurrentScene = false;
    loader.SceneCleanupHandler = [&] { journal.push_back("cleanup"); };
    loader.SceneInitializationHandler = [&] { journal.push_back("initialize"); };
    auto outcome = Start(loader.Load(Smeltry::Ref<SceneConfig>(arriving.get())));
    Finish(outcome);

    EXPECT_EQ(outcome->error, "");
    // The old receiver hears the event because the purge is part of the skipped unload, as is the
    // clean-up.
    EXPECT_EQ(journal, (Journal{"initialize", "old initialized"}))
        << "no clean-up, no purge, no fade, no hidden broadcast";
    EXPECT_FALSE(IsLoaded("Leaving"));
    EXPECT_TRUE(Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::StoppedAll).empty());
}

TEST_F(SceneLoaderTest, PathFormLoadsThatOneScene) {
    SceneLoader loader;
    loader.ShouldUnloadCurrentScene = false;
    // The loader's flow builds and owns the config for this form, so the test keeps none.
    auto outcome = Start(loader.Load("Game/Scenes/Arriving"));
    Finish(outcome);
    EXPECT_EQ(outcome->error, "");
    EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), "Arriving");
}

TEST_F(SceneLoaderTest, MissingSetFailsBeforeAnythingHappens) {
    FakeScreen screen(journal);
    SceneLoader loader;
    loader.LoadingScreen = &screen;
    loader.SceneCleanupHandler = [&] { journal.push_back("cleanup"); };
    // An empty Ref is rejected before the slot is taken, hence the empty journal and no recovery.
    auto outcome = Start(loader.Load(Smeltry::Ref<SceneConfig>()));
    Finish(outcome);
    EXPECT_NE(outcome->error.find("sceneConfig"), std::string::npos) << outcome->error;
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(IsLoaded("Leaving"));
    EXPECT_TRUE(recoveries.empty()) << "nothing to recover from";
}

TEST_F(SceneLoaderTest, SecondChangeWhileOneRunsIsRefusedAndTouchesNothing) {
    FakeScreen screen(journal);
    SceneLoader first;
    first.LoadingScreen = &screen;
    auto running = Start(first.Load(Smeltry::Ref<SceneConfig>(arriving.get())));
    RunFrames(2);
    ASSERT_TRUE(SceneLoader::IsChangingScene());

    SceneLoader second;
    second.ShouldUnloadCurrentScene = false;
    second.SceneCleanupHandler = [&] { journal.push_back("second cleanup"); };
    auto refused = Start(second.Load("Game/Scenes/Leaving"));
    // UnloadCurrentScene claims the same slot as Load, so it is refused as well.
    auto refusedUnload = Start(SceneLoader::UnloadCurrentScene());
    RunFrames(1);
    EXPECT_TRUE(refused->done);
    EXPECT_NE(refused->error.find("already running"), std::string::npos) << refused->error;
    EXPECT_TRUE(refusedUnload->done);
    EXPECT_NE(refusedUnload->error.find("already running"), std::string::npos);

    Finish(running);
    EXPECT_EQ(running->error, "");
    EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), "Arriving");
    EXPECT_TRUE(recoveries.empty());

    // The same loader can start again: Load copies its settings and leaves the loader unchanged.
    auto later = Start(second.Load("Game/Scenes/Leaving"));
    Finish(later);
    EXPECT_EQ(later->error, "") << "the slot is free once the change has ended";
}

TEST_F(SceneLoaderTest, FailingStepIsLoggedRethrownAndRecoveredFrom) {
    FakeScreen screen(journal);
    MakeReceiver(journal, "old", true);
    SceneLoader loader;
    loader.LoadingScreen = &screen;
    // Fails after the new set has loaded and before the broadcast, at a point where the screen is
    // black.
    loader.SceneInitializationHandler = [] {
        throw Smeltry::InvalidOperationException("broken entry point");
    };
    auto outcome = Start(loader.Load(Smeltry::Ref<SceneConfig>(arriving.get())));
    Finish(outcome);

    EXPECT_EQ(outcome->error, "broken entry point") << "the caller gets the error";
    ASSERT_FALSE(log.Errors().empty());
    // rfind from position 0 returns 0 just when the text starts with the prefix.
    EXPECT_EQ(log.Errors().front().rfind("Scene change failed: ", 0), 0u) << log.Errors().front();
    EXPECT_NE(log.Errors().front().find("broken entry point"), std::string::npos);
    EXPECT_EQ(journal, (Journal{"show 0.5"})) << "no broadcast and no fade after the failing step";
    // One call, with false because the failed change was not itself a fall-back.
    EXPECT_EQ(recoveries, (std::vector<bool>{false}));
    EXPECT_FALSE(SceneLoader::IsChangingScene()) << "the recovery may start a change of its own";
}

TEST_F(SceneLoaderTest, FailingTransitSceneFailsTheUnloadAndRecovers) {
    // Broken JSON makes the transit load end with an error, which UnloadSteps turns into the
    // exception checked here.
    Write("Game/Scenes/System/Empty.smeltry", "{ broken");
    auto outcome = Start(SceneLoader::UnloadCurrentScene());
    Finish(outcome);
    EXPECT_NE(outcome->error.find("Game/Scenes/System/Empty could not be loaded"), std::string::npos)
        << outcome->error;
    EXPECT_EQ(recoveries, (std::vector<bool>{false}));
}

TEST_F(SceneLoaderTest, UnloadWithoutCleanUpStillStopsSoundsAndPassesTheTransitScene) {
    auto outcome = Start(SceneLoader::UnloadCurrentScene());
    // Stops while Empty is loaded, during the one-second transit wait, to show the old scene is
    // already gone then.
    RunUntil([] { return Smeltry::SceneManager::GetSceneByName("Empty").IsValid(); }, 30);
    EXPECT_FALSE(IsLoaded("Leaving"));
    Finish(outcome);
    EXPECT_EQ(outcome->error, "");
    EXPECT_EQ(Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::StoppedAll).size(), 1u);
}

TEST_F(SceneLoaderTest, DefaultRecoveryQuitsWhenThereIsNoLandingPage) {
    // Clearing the handler brings back DefaultRecovery. No core scene is loaded here, so there is
    // no content library and it quits without trying the landing page.
    SceneLoader::SetRecoveryHandler(nullptr);
    SceneLoader loader;
    loader.ShouldUnloadCurrentScene = false;
    loader.SceneInitializationHandler = [] { throw Smeltry::InvalidOperationException("broken"); };
    auto outcome = Start(loader.Load(Smeltry::Ref<SceneConfig>(arriving.get())));
    Finish(outcome);
    EXPECT_TRUE(Smeltry::Application::IsQuitRequested());
    EXPECT_TRUE(log.Contains("The game cannot leave the failed scene change; quitting"));
}

}  // namespace
}  // namespace Grimhollow::Core::Loading
