/*
 * Lets a node wait for a cutscene: Exec starts playback, the stop event raises a flag, and the
 * coroutine goes on once it sees that flag.
 */
#include "story/actions/cutscene_action.h"

#include "engine/async/waits.h"
#include "mission/actions/require_field.h"
#include "story/cutscenes/cutscene_control.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void CutsceneAction::Describe(Smeltry::TypeBuilder<CutsceneAction>& t) {
    t.Field("cutsceneControl", &CutsceneAction::cutsceneControl);
    // Being a described field, the flag can also be set from outside; playback would then start
    // without being waited for.
    t.Field("isFinished", &CutsceneAction::isFinished);
}

Smeltry::Task<> CutsceneAction::Exec(Tarsk::Utils::AsyncActions::ActionContext /*context*/) {
    Cutscene::CutsceneControl& control = RequireField(cutsceneControl.Get(), "cutsceneControl");
    control.StartPlayback();
    control.OnCutsceneStopped.Add(this, &CutsceneAction::HandleCutsceneStopped);
    const auto finished = [this] { return isFinished; };
    co_await Smeltry::WaitUntil(finished);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
