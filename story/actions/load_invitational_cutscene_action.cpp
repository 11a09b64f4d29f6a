/*
 * Exec starts LoadCutscene and returns without waiting for the load. The coroutine ends the
 * session first and loads the cutscene only if that worked, passing along the cleanup that
 * destroys the session.
 */
#include "story/actions/load_invitational_cutscene_action.h"

#include "mission/actions/session_exit.h"
#include "mission/session/end_session_service.h"
#include "story/cutscenes/cutscene_scene.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void LoadInvitationalCutsceneAction::Describe(Smeltry::TypeBuilder<LoadInvitationalCutsceneAction>& t) {
    t.Inject("endSessionService", &LoadInvitationalCutsceneAction::endSessionService);
}

void LoadInvitationalCutsceneAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    LoadCutscene(endSessionService).Forget(this);
}

// Taken by value so that the coroutine keeps its own Ref across the await and does not read the
// action's member.
Smeltry::Task<> LoadInvitationalCutsceneAction::LoadCutscene(Smeltry::Ref<EndSessionService> service) {
    if (!TryEndSession(service.Get())) co_return;
    co_await Cutscene::CutsceneScene::LoadAsync(Config::CutsceneId::InvitationIntroduction,
                                                DestroySessionOnCleanup(service));
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
