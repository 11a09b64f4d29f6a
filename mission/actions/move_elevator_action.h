#pragma once

#include "engine/async/task.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"
#include "foundation/guid_reference/reference.h"
#include "mission/world/elevator.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Rides the elevator to a floor with the node the action runs on, and the player standing on it.
class MoveElevatorAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(MoveElevatorAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MoveElevatorAction>& t);
    // Done at once outside a node.
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Utils::GuidReference::Reference<Elevator> elevator;
    int floorIndex = 0;
    float duration = 2.5f;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
