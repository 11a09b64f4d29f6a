#pragma once

#include "engine/async/task.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Fades the player's view to black, or open again, and waits for the fade.
class CameraFadeAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(CameraFadeAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CameraFadeAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    float fadeDuration = 0.15f;
    bool fadingIn = false;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
