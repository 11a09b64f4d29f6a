#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/event_list.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Makes the calls bound to it in the scene, in order, as the player arrives.
class SmeltryEventAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(SmeltryEventAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SmeltryEventAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::EventList smeltryEventOnArrival;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
