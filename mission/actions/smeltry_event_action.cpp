/*
 * Invokes the event list bound in the scene whenever the step runs; the calls are given nothing
 * from the action's context.
 */
#include "mission/actions/smeltry_event_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

using Tarsk::Utils::AsyncActions::ActionContext;

void SmeltryEventAction::Describe(Smeltry::TypeBuilder<SmeltryEventAction>& t) {
    t.Field("smeltryEventOnArrival", &SmeltryEventAction::smeltryEventOnArrival);
}

void SmeltryEventAction::Exec(ActionContext& /*context*/) {
    smeltryEventOnArrival.Invoke();
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
