/*
 * Answers each request for the player's transform or input consumer through a reference to the
 * rig, and gives null when the rig is missing, so callers must check every result.
 */
#include "mission/session/vr_player_access_service.h"

#include "core/vr/vr_player_rig.h"

namespace Grimhollow::Gameplay {

VrPlayerAccessService::VrPlayerAccessService(Core::VR::Rig::VrPlayerRig* rig) : playerRig(rig) {}

Smeltry::Transform* VrPlayerAccessService::PlayerTransform() const {
    Core::VR::Rig::VrPlayerRig* rig = playerRig.Get();
    return rig != nullptr ? rig->GetTransform() : nullptr;
}

Core::Input::InputConsumer* VrPlayerAccessService::InputConsumer() const {
    Core::VR::Rig::VrPlayerRig* rig = playerRig.Get();
    return rig != nullptr ? rig->InputConsumer() : nullptr;
}

}  // namespace Grimhollow::Gameplay
