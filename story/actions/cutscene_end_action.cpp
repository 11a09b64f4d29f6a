#include "story/actions/cutscene_end_action.h"

#include "core/loading/landing_page_scene.h"
#include "mission/actions/session_exit.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void CutsceneEndAction::Describe(Smeltry::TypeBuilder<CutsceneEndAction>& t) {
    t.Inject("endSessionService", &CutsceneEndAction::endSessionService);
}

void CutsceneEndAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    if (!TryEndSession(endSessionService.Get())) return;
    // The change is the loader's own flow; nothing here waits for it.
    (void)Core::Loading::HubScene::LoadAsync(DestroySessionOnCleanup(endSessionService));
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
