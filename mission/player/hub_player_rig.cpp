/*
 * Binds the hub rig's references to named fields and loads the rig through the shared rig loader,
 * using the prefab path constant. The field names given to Describe are the keys for those
 * references.
 */
#include "mission/player/hub_player_rig.h"

#include "core/vr/vr_player_rig.h"
#include "hub/hub_player_back_invoker.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/player/rig_loader.h"

namespace Grimhollow::Gameplay {

void HubPlayerRig::Describe(Smeltry::TypeBuilder<HubPlayerRig>& t) {
    t.Field("mainRig", &HubPlayerRig::mainRig);
    t.Field("backInvoker", &HubPlayerRig::backInvoker);
    t.Field("pauseMenuInvoker", &HubPlayerRig::pauseMenuInvoker);
}

Smeltry::Task<HubPlayerRig*> HubPlayerRig::LoadAsync() {
    return LoadRigAsync<HubPlayerRig>(PLAYER_RIG_PREFAB_PATH);
}

}  // namespace Grimhollow::Gameplay
