#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay {
class EndSessionService;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Leaves for the invitational's introduction cutscene; like the cutscene's own end, it ends the
// session and does nothing once the session has ended.
class LoadInvitationalCutsceneAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(LoadInvitationalCutsceneAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LoadInvitationalCutsceneAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

  private:
    Smeltry::Task<> LoadCutscene(Smeltry::Ref<EndSessionService> service);

    Smeltry::Ref<EndSessionService> endSessionService;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
