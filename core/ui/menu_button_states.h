#pragma once

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/ui/selectable.h"

namespace Smeltry {
class Component;
}

namespace Grimhollow::Core::UI {

class GrimhollowMenuButtonVisualizer;

// What a press shows on a menu button: the clickable button drops its hover look, while a
// hold-to-confirm button keeps it so the charge stays readable.
enum class PressedLook { ToPressed, Unchanged };

// The events every menu button raises, one per state it is shown in. A menu button derives from
// its engine control and from this, so the events read as the button's own.
struct MenuButtonStateEvents {
    Smeltry::Event<> OnNormal;
    Smeltry::Event<> OnHighlighted;
    Smeltry::Event<> OnPressed;
    Smeltry::Event<> OnSelected;
    Smeltry::Event<> OnDisabled;
};

// Shows `state` on the visualizer and raises its event. Without a visualizer nothing happens at
// all; a state outside the enumeration throws ArgumentOutOfRangeException("state").
void ShowMenuButtonState(Smeltry::SelectionState state, GrimhollowMenuButtonVisualizer* visualizer,
                         const MenuButtonStateEvents& events, PressedLook pressedLook);

// The button's visualizer: the one set in content, else the one on the button's own object (kept
// in `visualizer` once found).
GrimhollowMenuButtonVisualizer* FindMenuButtonVisualizer(
    Smeltry::Ref<GrimhollowMenuButtonVisualizer>& visualizer, const Smeltry::Component& button);

}  // namespace Grimhollow::Core::UI
