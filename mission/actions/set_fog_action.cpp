/*
 * Sets the fog colour in the engine's shared render settings to the one entered on the component;
 * nothing here puts the earlier colour back.
 */
#include "mission/actions/set_fog_action.h"

#include "engine/render/render_settings.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

using Tarsk::Utils::AsyncActions::ActionContext;

void SetFogAction::Describe(Smeltry::TypeBuilder<SetFogAction>& t) {
    t.Field("fogColour", &SetFogAction::fogColour);
}

void SetFogAction::Exec(ActionContext& /*context*/) {
    Smeltry::RenderSettings::SetFogColor(fogColour);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
