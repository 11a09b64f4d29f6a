#include "core/ui/grimhollow_menu_charge_button.h"

#include "core/ui/grimhollow_menu_button_visualizer.h"

namespace Grimhollow::Core::UI {

void GrimhollowMenuChargeButton::Describe(Smeltry::TypeBuilder<GrimhollowMenuChargeButton>& t) {
    t.Field("visualizer", &GrimhollowMenuChargeButton::visualizer);
}

void GrimhollowMenuChargeButton::Start() {
    HoldChargeButton::Start();
    Visualizer();
}

void GrimhollowMenuChargeButton::DoStateTransition(Smeltry::SelectionState state, bool /*instant*/) {
    // As for every hold-charge button, one that refuses to fill does not light up.
    if (PreventFill() && state == Smeltry::SelectionState::Highlighted)
        state = Smeltry::SelectionState::Normal;
    ShowMenuButtonState(state, Visualizer(), *this, PressedLook::Unchanged);
}

}  // namespace Grimhollow::Core::UI
