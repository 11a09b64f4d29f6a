/*
 * Takes the hub rig's parts in the constructor, then answers transform and input queries through
 * the tracked rig, giving null when there is none.
 */
#include "mission/session/hub_player_access_service.h"

#include "core/vr/vr_player_rig.h"
#include "hub/hub_player_back_invoker.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/navigation/player_navigation_behaviour.h"
#include "mission/player/hub_player_rig.h"

namespace Grimhollow::Gameplay {

HubPlayerAccessService::HubPlayerAccessService(HubPlayerRig* rig) {
    if (rig == nullptr) return;
    playerRig = rig->MainRig();
    pauseMenuInvoker = rig->PauseMenuInvoker();
    backInvoker = rig->BackInvoker();
    navigationBehaviour = rig->GetComponentInChildren<Gameplay::PlayerNavigationBehaviour>(true);
}

Smeltry::Transform* HubPlayerAccessService::PlayerTransform() const {
    // This is the tracked rig's own transform, whereas the mission's service returns that of the
    // outer gameplay rig.
    const Core::VR::Rig::VrPlayerRig* rig = playerRig.Get();
    return rig != nullptr ? rig->GetTransform() : nullptr;
}

Core::Input::InputConsumer* HubPlayerAccessService::InputConsumer() const {
    // No consumer is stored, so one replaced on the rig shows up at the next call.
    const Core::VR::Rig::VrPlayerRig* rig = playerRig.Get();
    return rig != nullptr ? rig->InputConsumer() : nullptr;
}

}  // namespace Grimhollow::Gameplay
