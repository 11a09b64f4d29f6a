/*
 * Passes each action straight on to its door, with no wait for any movement. The door is resolved
 * on each run, so one action can be run repeatedly.
 */
#include "mission/actions/door_actions.h"

#include "mission/actions/require_field.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

using Tarsk::Utils::AsyncActions::ActionContext;

void OpenDoorAction::Describe(Smeltry::TypeBuilder<OpenDoorAction>& t) {
    t.Field("doorBehaviour", &OpenDoorAction::doorBehaviour);
}

void OpenDoorAction::Exec(ActionContext& /*context*/) {
    // RequireField turns the pointer into a reference and is given the field's name.
    RequireField(doorBehaviour.Get(), "doorBehaviour").Open();
}

void CloseDoorAction::Describe(Smeltry::TypeBuilder<CloseDoorAction>& t) {
    t.Field("doorBehaviour", &CloseDoorAction::doorBehaviour);
}

void CloseDoorAction::Exec(ActionContext& /*context*/) {
    RequireField(doorBehaviour.Get(), "doorBehaviour").Close();
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
