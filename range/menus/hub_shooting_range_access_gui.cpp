/*
 * Takes the player from the hub to the shooting range when a button is pressed. The press ends the
 * current session, switches the music state and hands a SceneLoader the steps for cleaning up the
 * hub and initializing the range. Those steps do not rely on this panel, since it unloads with the
 * hub during the change.
 */
#include "range/menus/hub_shooting_range_access_gui.h"

#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/exceptions.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "foundation/scenes/scene_config.h"
#include "hub/hub_entry_point.h"
#include "mission/session/end_session_service.h"
#include "range/shooting_range_entry_point.h"

namespace Grimhollow::ShootingRange {

void HubShootingRangeAccessGui::Describe(Smeltry::TypeBuilder<HubShootingRangeAccessGui>& t) {
    t.Inject("endSessionService", &HubShootingRangeAccessGui::endSessionService);
    t.Field("loadShootingRangeButton", &HubShootingRangeAccessGui::loadShootingRangeButton);
    t.Field("hubEntryPoint", &HubShootingRangeAccessGui::hubEntryPoint);
    t.Field("shootingRangeSceneConfig", &HubShootingRangeAccessGui::shootingRangeSceneConfig);
    t.Field("nullSwitch", &HubShootingRangeAccessGui::nullSwitch);
    t.Field("clickSound", &HubShootingRangeAccessGui::clickSound);
    t.Method("LoadShootingRange", &HubShootingRangeAccessGui::LoadShootingRange);
}

void HubShootingRangeAccessGui::Start() {
    if (Smeltry::Button* button = loadShootingRangeButton.Get())
        button->onClick.Add(this, &HubShootingRangeAccessGui::LoadShootingRange);
}

// Removes the same object and method pair that Start added, so the button cannot call a destroyed
// panel.
void HubShootingRangeAccessGui::OnDestroy() {
    if (Smeltry::Button* button = loadShootingRangeButton.Get())
        button->onClick.Remove(this, &HubShootingRangeAccessGui::LoadShootingRange);
}

// A click handler cannot await, so the task is started and let go.
void HubShootingRangeAccessGui::LoadShootingRange() {
    LoadShootingRangeAsync().Forget(this);
}

Smeltry::Task<> HubShootingRangeAccessGui::LoadShootingRangeAsync() {
    nullSwitch.SetValue(GetTrellin());
    clickSound.Post(GetTrellin());
    // A second press finds the session ended and throws here, so only the first press loads.
    if (Gameplay::EndSessionService* service = endSessionService.Get()) service->RequestEndSession();
    // Set after the session request, so a press that throws there leaves the music state as it
    // was.
    Smeltry::AudioEngine::SetState("MusicGlobal", "IN_GAME");

    Core::Loading::SceneLoader loader;
    loader.LoadingScreen = Core::Loading::Blackscreen::Instance();
    loader.SceneInitializationHandlerAsync = &HubShootingRangeAccessGui::Initialize;
    // Captures the entry point's reference by value instead of this panel, and looks it up when
    // cleanup runs, so a hub that is already gone is skipped.
    loader.SceneCleanupHandler = [entry = hubEntryPoint] {
        if (Hub::HubEntryPoint* hub = entry.Get()) hub->HubCleanupHandler();
    };
    // The change is the loader's: it goes on after the hub, and this panel with it, unloads.
    co_await loader.Load(shootingRangeSceneConfig);
}

// Runs once the range scene can be searched for its entry point. A scene without one throws before
// any initialization starts, and otherwise the task ends only when the entry point has finished
// its own.
Smeltry::Task<> HubShootingRangeAccessGui::Initialize() {
    const Smeltry::Ref<ShootingRangeEntryPoint> entry(Smeltry::FindObjectOfType<ShootingRangeEntryPoint>());
    if (entry.Get() == nullptr)
        throw Smeltry::InvalidOperationException("The range scene has no ShootingRangeEntryPoint");
    co_await entry->InitializeSceneAsync();
}

}  // namespace Grimhollow::ShootingRange
