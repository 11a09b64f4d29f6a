/*
 * Event data that reaches the current input module and the selected object through its event
 * system, and answers null when there is none.
 */
#include "engine/ui/base_event_data.h"

#include "engine/ui/event_system.h"

namespace Smeltry {

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

BaseInputModule* BaseEventData::currentInputModule() const {
    EventSystem* system = eventSystem();
    return system != nullptr ? system->currentInputModule() : nullptr;
}

Trellin* BaseEventData::selectedObject() const {
    EventSystem* system = eventSystem();
    return system != nullptr ? system->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(Trellin* value) {
    // Passes itself along as the event behind the change; without an event system the call does
    // nothing.
    if (EventSystem* system = eventSystem()) system->SetSelectedGameObject(value, *this);
}

}  // namespace Smeltry
