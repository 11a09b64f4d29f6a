#pragma once

#include "engine/math/color.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Changes the scene's fog colour, as the light changes along the route.
class SetFogAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(SetFogAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetFogAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Color fogColour;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
