/*
 * Maps a button's selection state to a look on its visualizer and to one event, and finds that
 * visualizer when content names none. The look changes before the event is raised, so listeners
 * see the button already in its new state.
 */
#include "core/ui/menu_button_states.h"

#include "core/ui/grimhollow_menu_button_visualizer.h"
#include "engine/object/exceptions.h"
#include "engine/scene/component.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Core::UI {

void ShowMenuButtonState(Smeltry::SelectionState state, GrimhollowMenuButtonVisualizer* visualizer,
                         const MenuButtonStateEvents& events, PressedLook pressedLook) {
    if (visualizer == nullptr) return;
    switch (state) {
        case Smeltry::SelectionState::Normal:
            visualizer->ToNormal();
            events.OnNormal.Invoke();
            return;
        case Smeltry::SelectionState::Highlighted:
            visualizer->ToHighlighted();
            events.OnHighlighted.Invoke();
            return;
        case Smeltry::SelectionState::Pressed:
            if (pressedLook == PressedLook::ToPressed) visualizer->ToPressed();
            events.OnPressed.Invoke();
            return;
        // Selected and Disabled raise their events only; the visualizer keeps the look of the
        // state before.
        case Smeltry::SelectionState::Selected:
            events.OnSelected.Invoke();
            return;
        case Smeltry::SelectionState::Disabled:
            events.OnDisabled.Invoke();
            return;
    }
    // Each case returns, so only a value that matches none of them gets here.
    throw Smeltry::ArgumentOutOfRangeException("state");
}

GrimhollowMenuButtonVisualizer* FindMenuButtonVisualizer(
    Smeltry::Ref<GrimhollowMenuButtonVisualizer>& visualizer, const Smeltry::Component& button) {
    // Writes into the caller's own reference, so a successful search is not repeated; a failed one
    // leaves it null and is tried again on the next call.
    if (!visualizer) {
        visualizer = Smeltry::Ref<GrimhollowMenuButtonVisualizer>(
            button.GetComponent<GrimhollowMenuButtonVisualizer>());
    }
    return visualizer.Get();
}

}  // namespace Grimhollow::Core::UI
