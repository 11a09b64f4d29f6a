/*
 * Declares a step that sets one scene object's active state, with both the target and the state to
 * set entered in the scene.
 */
#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Shows or hides a scene object as the player arrives.
class SetTrellinActiveAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(SetTrellinActiveAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetTrellinActiveAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<Smeltry::Trellin> targetTrellin;
    // A step that names only its target therefore shows it; hiding needs an explicit false.
    bool active = true;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
