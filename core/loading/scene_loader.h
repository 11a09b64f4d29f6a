#pragma once

#include <functional>
#include <string>

#include "core/loading/scene_lifecycle.h"
#include "engine/async/shared_task.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "foundation/scenes/scene_config.h"

namespace Grimhollow::LevelSummary {
class LevelSummaryScene;
}

namespace Grimhollow::Core::Loading {

// Every change of scene goes through here: the loading screen hides it, the leaving scene cleans
// up, memory is emptied through the transit scene, the new scene set loads, its initialisers run
// and the scene broadcaster announces it. The caller makes one loader per change, sets what it
// needs and calls Load.
//
// A change outlives whoever asked for it: it runs at once as a flow of the loader's own, which
// survives every scene change, and the caller gets a shared handle to await or poll. A component
// that starts a change which unloads it is dropped, and the change goes on without it.
//
// One change runs at a time: a Load (or UnloadCurrentScene) started while another change runs
// fails at once with an InvalidOperationException and touches nothing. A change that fails after
// it began is logged and its error reaches whoever awaits it; the game then leaves the black
// screen by loading the landing page, or quits when that is what failed.
class SceneLoader {
  public:
    static constexpr const char* EMPTY_SCENE = "Game/Scenes/System/Empty";
    // Real seconds waited in the transit scene.
    static constexpr float TRANSIT_WAIT = 1.0f;
    // Fade back in once the new scenes are ready.
    static constexpr float FADE_IN_DURATION = 1.5f;

    bool ShouldUnloadCurrentScene = true;
    // Process-wide screens (not engine objects); none means no fade and no hidden broadcast.
    ILoadingScreen* LoadingScreen = nullptr;
    std::function<Smeltry::Task<>()> SceneInitializationHandlerAsync;
    std::function<void()> SceneInitializationHandler;
    std::function<void()> SceneCleanupHandler;

    // Starts the change; the loader's settings are taken here, so the loader itself may go away.
    Smeltry::SharedTask<> Load(Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> sceneConfig) const;
    Smeltry::SharedTask<> Load(const std::string& scenePath) const;

    // The first half of a change on its own: fade out, stop sounds, clean up, transit scene,
    // purge, release memory, wait. Started at once, like Load.
    static Smeltry::SharedTask<> UnloadCurrentScene(ILoadingScreen* loadingScreen = nullptr,
                                                    std::function<void()> sceneCleanupHandler = {});

    static bool IsChangingScene();

    // Chooses what a failed change falls back to; by default the landing page. The hook is
    // called with whether the failed change was itself a fall-back. Tests replace it.
    using RecoveryHandler = std::function<void(bool failedChangeWasRecovery)>;
    static void SetRecoveryHandler(RecoveryHandler handler);
    // Runs the fall-back for a change that failed.
    static void Recover(bool failedChangeWasRecovery);
    // Forgets the recovery handler and the running change, which is dropped.
    static void Reset();

  private:
    // The destinations' loaders run their whole change (with its steps around the load) as the
    // loader's own flow, awaiting the load's lazy form inside it.
    friend class LandingPageScene;
    friend class HubScene;
    friend class Grimhollow::LevelSummary::LevelSummaryScene;
    static Smeltry::SharedTask<> StartChange(Smeltry::Task<> change);
    Smeltry::Task<> Change(Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> sceneConfig) const;

    struct Settings {
        bool shouldUnloadCurrentScene = true;
        ILoadingScreen* loadingScreen = nullptr;
        std::function<Smeltry::Task<>()> initializeAsync;
        std::function<void()> initialize;
        std::function<void()> cleanup;
        bool recovery = false;
    };
    Settings Take() const;

    static Smeltry::Task<> Run(Settings settings, Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> sceneConfig);
    static Smeltry::Task<> RunOwned(Settings settings,
                                    std::unique_ptr<Tarsk::SceneMagic::SceneConfig> sceneConfig);
    static Smeltry::Task<> Unload(ILoadingScreen* loadingScreen, std::function<void()> sceneCleanupHandler);
    static Smeltry::Task<> UnloadSteps(ILoadingScreen* loadingScreen, std::function<void()> cleanup);

    // A change that is itself the fall-back of a failed one: when it fails too, the game quits.
    bool isRecovery = false;
};

}  // namespace Grimhollow::Core::Loading
