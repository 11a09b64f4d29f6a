/*
 * Declares an action that takes the cutscene's rig as a public field and finds the player through
 * a privately injected service, so both references must be filled before Exec is called.
 */
#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay {
// A forward declaration is enough, as this header just holds a Ref to the service.
class IPlayerTransformAccessService;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Swaps the player's rig for the cutscene's own.
class CutsceneActivateAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(CutsceneActivateAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CutsceneActivateAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<Smeltry::Trellin> cutscenePlayerRig;

  private:
    Smeltry::Ref<IPlayerTransformAccessService> playerTransformAccessService;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
