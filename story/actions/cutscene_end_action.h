#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay {
class EndSessionService;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Leaves the cutscene for the hub. It ends the scene's session, so nothing after it in the same
// steps may need the session's services; once the session has ended it does nothing.
class CutsceneEndAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(CutsceneEndAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CutsceneEndAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

  private:
    Smeltry::Ref<EndSessionService> endSessionService;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
