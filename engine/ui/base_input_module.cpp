/*
 * Supplies the steps that input modules share: picking the raycast hit that counts, moving a
 * pointer's hover between objects, and dropping a selection that a press has left. Hover state
 * lives in the caller's PointerEventData: pointerEnter is the leaf under the pointer, and hovered
 * lists the objects entered and not yet exited. The same data must be passed from one call to the
 * next, since each call works out its exits from it.
 */
#include "engine/ui/base_input_module.h"

#include <algorithm>

#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

namespace Smeltry {

EventSystem* BaseInputModule::eventSystem() const {
    return GetComponent<EventSystem>();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const auto& candidate : candidates) {
        if (candidate.gameObject) return candidate;
    }
    return {};
}

// Walks up from `a` and compares each object with the whole chain above `b`, so the first match is
// the deepest shared one.
Trellin* BaseInputModule::FindCommonRoot(Trellin* a, Trellin* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (Trellin* x = a; x != nullptr; x = x->ParentTrellin()) {
        for (Trellin* y = b; y != nullptr; y = y->ParentTrellin()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& currentPointerData,
                                                Trellin* newEnterTarget) {
    // Handlers may destroy or move objects, so the objects to visit are listed as Refs first and
    // each is checked again before it gets its event.
    if (newEnterTarget == nullptr || !currentPointerData.pointerEnter) {
        // A pointerEnter that has been destroyed also lands here with a new target: whatever is
        // still in hovered is exited, and the new target's whole chain is entered further down.
        const std::vector<Ref<Trellin>> leaving = currentPointerData.hovered;
        currentPointerData.hovered.clear();
        for (const auto& hovered : leaving) {
            ExecuteEvents::Execute<IPointerExitHandler>(hovered.Get(), currentPointerData,
                                                        ExecuteEvents::pointerExitHandler);
        }
        if (newEnterTarget == nullptr) {
            currentPointerData.pointerEnter = nullptr;
            return;
        }
    }
    if (currentPointerData.pointerEnter.Get() == newEnterTarget) return;

    Trellin* commonRoot = FindCommonRoot(currentPointerData.pointerEnter.Get(), newEnterTarget);
    std::vector<Ref<Trellin>> exits;
    // Moving from a label inside a button to a background beside that button, both under one
    // canvas, exits the label and the button and enters the background; the canvas and anything
    // above it get no event.
    for (Trellin* t = currentPointerData.pointerEnter.Get(); t != nullptr && t != commonRoot;
         t = t->ParentTrellin()) {
        exits.emplace_back(t);
    }
    std::vector<Ref<Trellin>> enters;
    for (Trellin* t = newEnterTarget; t != nullptr && t != commonRoot; t = t->ParentTrellin())
        enters.emplace_back(t);

    auto& hovered = currentPointerData.hovered;
    for (const auto& t : exits) {
        hovered.erase(std::remove(hovered.begin(), hovered.end(), t), hovered.end());
        ExecuteEvents::Execute<IPointerExitHandler>(t.Get(), currentPointerData,
                                                    ExecuteEvents::pointerExitHandler);
    }
    // Set between the two rounds, so exit handlers still see the old target and enter handlers see
    // the new one.
    currentPointerData.pointerEnter = Ref<Trellin>(newEnterTarget);
    for (const auto& t : enters) {
        if (!t) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(t.Get(), currentPointerData,
                                                     ExecuteEvents::pointerEnterHandler);
        hovered.push_back(t);
    }
}

void BaseInputModule::DeselectIfSelectionChanged(Trellin* currentOverGo, BaseEventData& pointerEvent) {
    EventSystem* system = eventSystem();
    if (system == nullptr) return;
    Trellin* selectHandlerGo = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandlerGo != system->currentSelectedGameObject())
        system->SetSelectedGameObject(nullptr, pointerEvent);
}

}  // namespace Smeltry
