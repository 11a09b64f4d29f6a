#include "hub/hub_entry_point.h"

#include "engine/runtime/debug.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Hub {

Smeltry::Task<> HubEntryPoint::InitializeSceneAsync() {
    Smeltry::Debug::Log("Hub reached", this);
    co_return;
}

void LandingPageEntryPoint::Awake() { Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this); }

void LandingPageEntryPoint::HandleLoadingScreenHidden() { Smeltry::Debug::Log("Landing page reached", this); }

}  // namespace Grimhollow::Hub
