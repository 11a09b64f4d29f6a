/*
 * Carries out scene changes as coroutines owned by a host that no scene unload touches. Load
 * copies the settings and starts Run, which checks its input, takes the single slot, empties the
 * old scene through UnloadSteps, loads the new set, initialises it and fades back. Errors up to
 * the taking of the slot go straight to the caller; later ones pass through FailChange, which
 * frees the slot before recovery starts another change. The slot, the id counter and the recovery
 * handler are shared by all loaders.
 */
#include "core/loading/scene_loader.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/loading/landing_page_scene.h"
#include "core/startup/core_scene.h"
#include "engine/app/application.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/async_operation.h"
#include "engine/data/resources.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/lifetime_token.h"
#include "engine/render/light_probes.h"
#include "engine/scene/scene_manager.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Core::Loading {
namespace {

using Tarsk::SceneMagic::SceneConfig;
using Tarsk::Utils::SceneBroadcaster;

// The loader that survives scene changes: every change is filed under it.
Smeltry::LifetimeToken& Host() {
    static Smeltry::LifetimeToken host;
    return host;
}

// The change that holds the one-at-a-time slot; 0 when none does.
int g_currentChange = 0;
// Incremented before use, so the first change is 1 and 0 stays free to mean none.
int g_lastChange = 0;
// Empty means DefaultRecovery.
SceneLoader::RecoveryHandler g_recovery;

// Held by a change's flow for as long as it runs. Dropping the flow (its owner destroyed, the
// engine shut down) frees the slot too.
class ChangeSlot {
  public:
    explicit ChangeSlot(bool recovery) : id(++g_lastChange), recovery(recovery) { g_currentChange = id; }
    ~ChangeSlot() { Release(); }
    ChangeSlot(const ChangeSlot&) = delete;
    ChangeSlot& operator=(const ChangeSlot&) = delete;

    void Release() {
        // A failed change releases early, and its slot is destroyed after the fall-back may have
        // begun. If change 1 fails and the fall-back takes 2, the destructor of 1 finds 2 here and
        // leaves it.
        if (g_currentChange == id) g_currentChange = 0;
    }
    bool IsRecovery() const { return recovery; }

  private:
    int id;
    bool recovery;
};

void ThrowIfChanging() {
    if (g_currentChange != 0) {
        throw Smeltry::InvalidOperationException("A scene change is already running; start one at a time");
    }
}

std::string DescribeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return Smeltry::Debug::Describe(e);
    } catch (...) {
        return "unknown error";
    }
}

// A change that failed once it had begun: logged, the slot freed for the fall-back, which starts
// at once. The caller re-throws the error to whoever awaits the change.
void FailChange(const std::exception_ptr& failure, ChangeSlot& slot) {
    Smeltry::Debug::LogError("Scene change failed: " + DescribeFailure(failure));
    const bool wasRecovery = slot.IsRecovery();
    slot.Release();
    SceneLoader::Recover(wasRecovery);
}

void DefaultRecovery(bool failedChangeWasRecovery) {
    // A fall-back that failed is not tried again, which could loop; without the library there is
    // no landing page to look up.
    if (failedChangeWasRecovery || CoreScene::ContentLibrary() == nullptr) {
        Smeltry::Debug::LogError("The game cannot leave the failed scene change; quitting");
        Smeltry::Application::Quit();
        return;
    }
    Smeltry::Debug::Log("Returning to the landing page after the failed scene change");
    LandingPageScene::LoadAsRecovery();
}

}  // namespace

SceneLoader::Settings SceneLoader::Take() const {
    // Positional, so the order must match the members of Settings. initialize and cleanup have the
    // same type: swapped, they would still compile.
    return Settings{ShouldUnloadCurrentScene,   LoadingScreen,       SceneInitializationHandlerAsync,
                    SceneInitializationHandler, SceneCleanupHandler, isRecovery};
}

Smeltry::SharedTask<> SceneLoader::StartChange(Smeltry::Task<> change) {
    return change.Start(Host());
}

Smeltry::Task<> SceneLoader::Change(Smeltry::Ref<SceneConfig> sceneConfig) const {
    // Take runs here, at the call, not when the task is first awaited; changes to the loader after
    // this have no effect.
    return Run(Take(), std::move(sceneConfig));
}

Smeltry::SharedTask<> SceneLoader::Load(Smeltry::Ref<SceneConfig> sceneConfig) const {
    return StartChange(Change(std::move(sceneConfig)));
}

Smeltry::SharedTask<> SceneLoader::Load(const std::string& scenePath) const {
    return StartChange(RunOwned(Take(), SceneConfig::ForScenes({scenePath})));
}

// Keeps the config made for a single path alive in this coroutine's frame, since the Ref given to
// Run does not own it.
Smeltry::Task<> SceneLoader::RunOwned(Settings settings, std::unique_ptr<SceneConfig> sceneConfig) {
    co_await Run(std::move(settings), Smeltry::Ref<SceneConfig>(sceneConfig.get()));
}

Smeltry::Task<> SceneLoader::Run(Settings settings, Smeltry::Ref<SceneConfig> sceneConfig) {
    if (sceneConfig.Get() == nullptr) throw Smeltry::ArgumentNullException("sceneConfig");
    // Before the slot and outside the try: a refused change must not overwrite the running one's
    // id or set off a recovery.
    ThrowIfChanging();
    ChangeSlot slot(settings.recovery);
    std::exception_ptr failure;
    try {
        if (settings.shouldUnloadCurrentScene) co_await UnloadSteps(settings.loadingScreen, settings.cleanup);
        co_await Tarsk::SceneMagic::SceneConfigExtensions::LoadScenes(sceneConfig);
        Smeltry::LightProbes::TetrahedralizeAsync();
        // Both initialisers finish before the broadcast, so receivers find a prepared scene, and
        // all of it happens before the fade back.
        if (settings.initializeAsync) co_await settings.initializeAsync();
        if (settings.initialize) settings.initialize();
        SceneBroadcaster::BroadcastEvent<ISceneInitializedHandler>(
            [](ISceneInitializedHandler& handler) { handler.HandleSceneInitialized(); });
        if (settings.loadingScreen != nullptr) {
            co_await settings.loadingScreen->Hide(FADE_IN_DURATION);
            SceneBroadcaster::BroadcastEvent<ILoadingScreenHiddenHandler>(
                [](ILoadingScreenHiddenHandler& handler) { handler.HandleLoadingScreenHidden(); });
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        FailChange(failure, slot);
        std::rethrow_exception(failure);
    }
}

Smeltry::SharedTask<> SceneLoader::UnloadCurrentScene(ILoadingScreen* loadingScreen,
                                                      std::function<void()> sceneCleanupHandler) {
    return StartChange(Unload(loadingScreen, std::move(sceneCleanupHandler)));
}

Smeltry::Task<> SceneLoader::Unload(ILoadingScreen* loadingScreen,
                                    std::function<void()> sceneCleanupHandler) {
    ThrowIfChanging();
    // Counts as an ordinary change, so the default recovery tries the landing page when it fails.
    ChangeSlot slot(false);
    std::exception_ptr failure;
    try {
        co_await UnloadSteps(loadingScreen, std::move(sceneCleanupHandler));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        FailChange(failure, slot);
        std::rethrow_exception(failure);
    }
}

// Leaves the screen black on success; Run does the fade back.
Smeltry::Task<> SceneLoader::UnloadSteps(ILoadingScreen* loadingScreen, std::function<void()> cleanup) {
    if (loadingScreen != nullptr) co_await loadingScreen->Show();
    Smeltry::AudioEngine::PostEvent("STOP_ALL_SOUNDS");
    if (cleanup) cleanup();
    // The single-mode load below destroys the old scenes' objects, and a camera still parented to
    // one would go with it.
    if (Cameras::HeadsetCamera* camera = Cameras::HeadsetCamera::Instance()) camera->Detach(false);

    std::shared_ptr<Smeltry::AsyncOperation> transit =
        Smeltry::SceneManager::LoadSceneAsync(EMPTY_SCENE, Smeltry::LoadSceneMode::Single);
    const auto transitDone = [transit] { return transit->isDone(); };
    co_await Smeltry::WaitUntil(transitDone);
    if (!transit->error().empty()) {
        throw Smeltry::InvalidOperationException(std::string("Scene ") + EMPTY_SCENE +
                                                 " could not be loaded");
    }

    // Receivers kept across scene loads would otherwise hear the next scene's events. The new
    // scene has not loaded yet, so its own registrations are untouched.
    SceneBroadcaster::PurgeAllReceivers();
    Smeltry::Resources::CollectGarbage();
    Smeltry::Resources::UnloadUnusedAssets();
    if (Config::ContentLibrary* library = CoreScene::ContentLibrary()) library->CleanCachedContent();
    co_await Smeltry::Delay(TRANSIT_WAIT, Smeltry::Clock::Realtime);
}

void SceneLoader::Recover(bool failedChangeWasRecovery) {
    // The conditional makes a copy, kept alive by the reference, so a handler that replaces or
    // clears g_recovery does not destroy itself while running.
    const RecoveryHandler& handler = g_recovery ? g_recovery : RecoveryHandler(DefaultRecovery);
    try {
        handler(failedChangeWasRecovery);
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        Smeltry::Application::Quit();
    }
}

bool SceneLoader::IsChangingScene() {
    return g_currentChange != 0;
}

void SceneLoader::SetRecoveryHandler(RecoveryHandler handler) {
    g_recovery = std::move(handler);
}

void SceneLoader::Reset() {
    // Dropping the flows destroys their slots. g_lastChange keeps counting, so an old id cannot
    // match a later change.
    Host().Renew();
    g_currentChange = 0;
    g_recovery = nullptr;
}

}  // namespace Grimhollow::Core::Loading
