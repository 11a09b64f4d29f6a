/*
 * Declares a step that needs two scene objects, a canvas to show and an animator to play on it.
 * Both are used on each run, so both have to be assigned.
 */
#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Gameplay::UI::PauseMenu::Credits {
class CreditsAnimator;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Rolls the credits, unskippable, and holds the steps until they have ended.
class CreditsAnimatorAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(CreditsAnimatorAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CreditsAnimatorAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    // Shown at once before the credits start; the action does not hide it afterwards.
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    // Its end callback is what completes Exec.
    Smeltry::Ref<UI::PauseMenu::Credits::CreditsAnimator> creditsAnimator;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
