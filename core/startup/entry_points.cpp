/*
 * The two ways into the game are both coroutines that load the core scene first. A content scene
 * opened by itself boots through AutoStarter, the bootstrap scene through MainEntryPoint, and the
 * shared flag g_standalone decides between them: whichever component comes first clears it, and an
 * AutoStarter that finds it cleared does nothing. If the core scene fails to load, the application
 * quits and the error still leaves the coroutine.
 */
#include "core/startup/entry_points.h"

#include <exception>

#include "core/loading/blackscreen.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/scene_lifecycle.h"
#include "core/startup/core_scene.h"
#include "engine/app/application.h"
#include "engine/object/debug.h"
#include "engine/object/ref.h"
#include "engine/render/light_probes.h"
#include "engine/scene/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Core {
namespace {

bool g_standalone = true;
// A new application run starts stand-alone again.
Smeltry::Subscription g_resetOnQuit;

// Without the core scene nothing of the game can run, and nothing would ever retry: the boot says
// why and the application quits at once. The error goes on to end the flow, which counts it.
void QuitAfterFailedBoot(const std::exception_ptr& failure) {
    // Rethrowing gives the stored exception a type to catch; it ends here, and the caller's own
    // throw passes it on.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Smeltry::Debug::LogError("The game could not start: " + Smeltry::Debug::Describe(e) + "; quitting");
    } catch (...) {
        Smeltry::Debug::LogError("The game could not start; quitting");
    }
    Smeltry::Application::Quit();
}

}  // namespace

bool AutoStarter::IsGameRunningStandalone() {
    return g_standalone;
}

void AutoStarter::SetIsGameRunningStandalone(bool value) {
    g_standalone = value;
    // The check keeps repeated calls from adding a second handler. A run that never comes here
    // needs no reset, as the flag is still true.
    if (!g_resetOnQuit.IsSubscribed())
        g_resetOnQuit = Smeltry::Application::Quitting().Add([] { g_standalone = true; });
}

void AutoStarter::Start() {
    if (!g_standalone) return;
    // Cleared before Boot starts, so a second AutoStarter in the same scene sees false and
    // returns.
    SetIsGameRunningStandalone(false);
    Smeltry::Debug::Log("AutoStarter is taking over!", this);
    Boot(Smeltry::Ref<AutoStarter>(this))
        .ForgetUnowned("the start-up broadcasts must run even if the scene's entry point changes scene");
}

Smeltry::Task<> AutoStarter::Boot(Smeltry::Ref<AutoStarter> self) {
    using Tarsk::Utils::SceneBroadcaster;
    try {
        co_await CoreScene::LoadAsync(true);
    } catch (...) {
        QuitAfterFailedBoot(std::current_exception());
        throw;
    }
    Smeltry::LightProbes::TetrahedralizeAsync();
    // The object may be destroyed during the load; its initialisers are then skipped, but both
    // broadcasts still go out.
    if (self.Get() != nullptr) {
        if (auto* initializer = self->GetTrellin()->GetComponent<Loading::ISceneInitializerAsync>()) {
            co_await initializer->InitializeSceneAsync();
        }
    }
    // Looked up again, because the object may also go while the asynchronous initialiser is
    // awaited.
    if (Smeltry::Trellin* object = self.Get() != nullptr ? self->GetTrellin() : nullptr) {
        if (auto* initializer = object->GetComponent<Loading::ISceneInitializer>())
            initializer->InitializeScene();
    }
    SceneBroadcaster::BroadcastEvent<Loading::ISceneInitializedHandler>(
        [](Loading::ISceneInitializedHandler& handler) { handler.HandleSceneInitialized(); });
    co_await Loading::Blackscreen::Instance()->Hide();
    SceneBroadcaster::BroadcastEvent<Loading::ILoadingScreenHiddenHandler>(
        [](Loading::ILoadingScreenHiddenHandler& handler) { handler.HandleLoadingScreenHidden(); });
}

void MainEntryPoint::Awake() {
    // Done in Awake, as the scene is created, so the flag is down before a later scene's
    // AutoStarter starts.
    AutoStarter::SetIsGameRunningStandalone(false);
}

void MainEntryPoint::Start() {
    // The landing-page change unloads this scene: the boot goes with it, the change runs on.
    Boot().Forget(this);
}

Smeltry::Task<> MainEntryPoint::Boot() {
    try {
        co_await CoreScene::LoadAsync(false);
    } catch (...) {
        QuitAfterFailedBoot(std::current_exception());
        throw;
    }
    co_await Loading::LandingPageScene::LoadAsync();
}

}  // namespace Grimhollow::Core
