/*
 * Resolves the rig's parts once, in the constructor, and stores them as references for the
 * header's getters to return. A null rig fills none of them. The head goes another way, through
 * mainRig.
 */
#include "mission/session/gameplay_player_access_service.h"

#include "core/input/input_consumer.h"
#include "core/vr/vr_player_rig.h"
#include "engine/scene/trellin.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/navigation/player_navigation_behaviour.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/player/player_belt.h"

namespace Grimhollow::Gameplay {

GameplayPlayerAccessService::GameplayPlayerAccessService(GameplayPlayerRig* rig) {
    if (rig == nullptr) return;
    playerTransform = rig->GetTransform();
    gunBehaviour = rig->GunBehaviour();
    belt = rig->Belt();
    mainRig = rig->MainRig();
    // The consumer belongs to the main rig, so without a main rig it stays unset.
    if (mainRig.Get() != nullptr) inputConsumer = mainRig->InputConsumer();
    pauseMenuInvoker = rig->GetComponentInChildren<UI::PauseMenu::PauseMenuInvoker>(true);
    playerNavigationBehaviour = rig->GetComponentInChildren<Gameplay::PlayerNavigationBehaviour>(true);
}

Smeltry::Transform* GameplayPlayerAccessService::PlayerHead() const {
    // One fetched pointer serves both the null check and the call to Head.
    const Core::VR::Rig::VrPlayerRig* rig = mainRig.Get();
    return rig != nullptr ? rig->Head() : nullptr;
}

}  // namespace Grimhollow::Gameplay
