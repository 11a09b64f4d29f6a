#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/trellin.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Shows or hides a scene object as the player arrives.
class SetTrellinActiveAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(SetTrellinActiveAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetTrellinActiveAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<Smeltry::Trellin> targetTrellin;
    bool active = true;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
