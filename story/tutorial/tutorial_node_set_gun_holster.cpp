/*
 * Reaches the player's belt through the injected service and turns its holster on or off by the
 * `enable` field, all within one call to Exec.
 */
#include "story/tutorial/tutorial_node_set_gun_holster.h"

#include "engine/reflect/type_registry.h"
#include "mission/player/player_belt.h"
#include "mission/session/i_player_belt_access_service.h"

namespace Grimhollow::Tutorial {

void TutorialNodeSetGunHolster::Describe(Smeltry::TypeBuilder<TutorialNodeSetGunHolster>& t) {
    t.Inject("beltService", &TutorialNodeSetGunHolster::beltService);
    t.Field("enable", &TutorialNodeSetGunHolster::enable);
}

void TutorialNodeSetGunHolster::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    const Gameplay::IPlayerBeltAccessService* access = beltService.Get();
    Gameplay::PlayerBelt* belt = access != nullptr ? access->Belt() : nullptr;
    // Covers both a missing service and a service without a belt; the action is then skipped
    // without a report.
    if (belt == nullptr) return;
    if (enable) {
        belt->EnableHolster();
    } else {
        belt->DisableHolster();
    }
}

}  // namespace Grimhollow::Tutorial
