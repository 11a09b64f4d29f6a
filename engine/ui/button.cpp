/*
 * Turns a left-button click into onClick, provided the button is active, enabled and interactable
 * at that moment.
 */
#include "engine/ui/button.h"

#include "engine/ui/pointer_event_data.h"

namespace Smeltry {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Smeltry
