#include "core/startup/entry_points.h"

#include "core/loading/blackscreen.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/scene_lifecycle.h"
#include "core/startup/core_scene.h"
#include "engine/render/light_probes.h"
#include "engine/runtime/application.h"
#include "engine/runtime/debug.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Core {
namespace {

bool g_standalone = true;
// A new application run starts stand-alone again.
Smeltry::Subscription g_resetOnQuit;

}  // namespace

bool AutoStarter::IsGameRunningStandalone() { return g_standalone; }

void AutoStarter::SetIsGameRunningStandalone(bool value) {
    g_standalone = value;
    if (!g_resetOnQuit.IsSubscribed()) g_resetOnQuit = Smeltry::Application::Quitting().Add([] { g_standalone = true; });
}

void AutoStarter::Start() {
    if (!g_standalone) return;
    SetIsGameRunningStandalone(false);
    Smeltry::Debug::Log("AutoStarter is taking over!", this);
    Boot(Smeltry::Ref<AutoStarter>(this))
        .ForgetUnowned("the start-up broadcasts must run even if the scene's entry point changes scene");
}

Smeltry::Task<> AutoStarter::Boot(Smeltry::Ref<AutoStarter> self) {
    using Tarsk::Utils::SceneBroadcaster;
    co_await CoreScene::LoadAsync(true);
    Smeltry::LightProbes::TetrahedralizeAsync();
    if (self.Get() != nullptr) {
        if (auto* initializer = self->GetTrellin()->GetComponent<Loading::ISceneInitializerAsync>()) {
            co_await initializer->InitializeSceneAsync();
        }
    }
    if (Smeltry::Trellin* object = self.Get() != nullptr ? self->GetTrellin() : nullptr) {
        if (auto* initializer = object->GetComponent<Loading::ISceneInitializer>()) initializer->InitializeScene();
    }
    SceneBroadcaster::BroadcastEvent<Loading::ISceneInitializedHandler>(
        [](Loading::ISceneInitializedHandler& handler) { handler.HandleSceneInitialized(); });
    co_await Loading::Blackscreen::Instance()->Hide();
    SceneBroadcaster::BroadcastEvent<Loading::ILoadingScreenHiddenHandler>(
        [](Loading::ILoadingScreenHiddenHandler& handler) { handler.HandleLoadingScreenHidden(); });
}

void MainEntryPoint::Awake() { AutoStarter::SetIsGameRunningStandalone(false); }

void MainEntryPoint::Start() {
    // The landing-page change unloads this scene: the boot goes with it, the change runs on.
    Boot().Forget(this);
}

Smeltry::Task<> MainEntryPoint::Boot() {
    co_await CoreScene::LoadAsync(false);
    co_await Loading::LandingPageScene::LoadAsync();
}

}  // namespace Grimhollow::Core
