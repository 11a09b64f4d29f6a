/*
 * Exec switches the scene from the player's own object to the cutscene's in a single synchronous
 * call. The rig arrives as a described field, while the player's transform is reached through an
 * injected service.
 */
#include "story/actions/cutscene_activate_action.h"

#include "mission/actions/require_field.h"
#include "mission/session/i_player_transform_access_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void CutsceneActivateAction::Describe(Smeltry::TypeBuilder<CutsceneActivateAction>& t) {
    t.Inject("playerTransformAccessService", &CutsceneActivateAction::playerTransformAccessService);
    t.Field("cutscenePlayerRig", &CutsceneActivateAction::cutscenePlayerRig);
}

void CutsceneActivateAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    // The rig goes on first, so between the two calls there is no moment with neither active.
    RequireField(cutscenePlayerRig.Get(), "cutscenePlayerRig").SetActive(true);
    const IPlayerTransformAccessService& access =
        RequireField(playerTransformAccessService.Get(), "playerTransformAccessService");
    RequireField(access.PlayerTransform(), "player's transform").GetTrellin()->SetActive(false);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
