/*
 * Sends each state change to the visualizer and the state events through ShowMenuButtonState,
 * without calling the engine's own transition. Start runs the base class first, then looks the
 * visualizer up.
 */
#include "core/ui/grimhollow_menu_button.h"

#include "core/ui/grimhollow_menu_button_visualizer.h"

namespace Grimhollow::Core::UI {

void GrimhollowMenuButton::Describe(Smeltry::TypeBuilder<GrimhollowMenuButton>& t) {
    t.Field("visualizer", &GrimhollowMenuButton::visualizer);
}

void GrimhollowMenuButton::Start() {
    Button::Start();
    Visualizer();
}

void GrimhollowMenuButton::DoStateTransition(Smeltry::SelectionState state, bool /*instant*/) {
    ShowMenuButtonState(state, Visualizer(), *this, PressedLook::ToPressed);
}

}  // namespace Grimhollow::Core::UI
