/*
 * Switches the object in targetTrellin on or off as active says. The target is looked up through
 * its Ref on each run and goes through RequireField under the field's name.
 */
#include "mission/actions/set_trellin_active_action.h"

#include "mission/actions/require_field.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

using Tarsk::Utils::AsyncActions::ActionContext;

void SetTrellinActiveAction::Describe(Smeltry::TypeBuilder<SetTrellinActiveAction>& t) {
    t.Field("targetTrellin", &SetTrellinActiveAction::targetTrellin);
    t.Field("active", &SetTrellinActiveAction::active);
}

void SetTrellinActiveAction::Exec(ActionContext& /*context*/) {
    RequireField(targetTrellin.Get(), "targetTrellin").SetActive(active);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
