/*
 * Takes the node from the action context and hands it to the elevator, finishing when the ride
 * does.
 */
#include "mission/actions/move_elevator_action.h"

#include "mission/actions/require_field.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void MoveElevatorAction::Describe(Smeltry::TypeBuilder<MoveElevatorAction>& t) {
    t.Field("elevator", &MoveElevatorAction::elevator);
    t.Field("floorIndex", &MoveElevatorAction::floorIndex);
    t.Field("duration", &MoveElevatorAction::duration);
}

Smeltry::Task<> MoveElevatorAction::Exec(Tarsk::Utils::AsyncActions::ActionContext context) {
    NavNode* node = nullptr;
    context.TryGetContextualData<NavNode>(node);
    if (node == nullptr) co_return;
    // The elevator reference is resolved only after a node is found, so a run outside a node never
    // reaches the RequireField check.
    co_await RequireField(elevator.ReferencedObject(), "elevator").MoveToFloor(floorIndex, duration, node);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
