/*
 * Makes the group that cullingGroup refers to the active one when the step runs. The reference is
 * resolved at that moment and goes through RequireField under the field's name.
 */
#include "mission/actions/set_culling_group_action.h"

#include "mission/actions/require_field.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

using Tarsk::Utils::AsyncActions::ActionContext;

void SetCullingGroupAction::Describe(Smeltry::TypeBuilder<SetCullingGroupAction>& t) {
    t.Field("cullingGroup", &SetCullingGroupAction::cullingGroup);
}

void SetCullingGroupAction::Exec(ActionContext& /*context*/) {
    RequireField(cullingGroup.ReferencedObject(), "cullingGroup").SetAsActiveGroup();
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
