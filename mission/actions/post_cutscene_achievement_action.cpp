/*
 * Passes the step on to the achievements service, which Describe registers for injection by name;
 * injection has to come before Exec.
 */
#include "mission/actions/post_cutscene_achievement_action.h"

#include "mission/actions/require_field.h"
#include "scoring/achievements/achievements_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void PostCutsceneAchievementAction::Describe(Smeltry::TypeBuilder<PostCutsceneAchievementAction>& t) {
    t.Inject("achievementsService", &PostCutsceneAchievementAction::achievementsService);
}

void PostCutsceneAchievementAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    // A service that was not injected throws here, with the field's name in the message.
    RequireField(achievementsService.Get(), "achievementsService").PostCutsceneAchievement();
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
