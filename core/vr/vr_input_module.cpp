/*
 * Process turns the main interactor's view and select button into UI events: it casts a ray,
 * updates the hover, then sends press, release, scroll and drag. The cast must come first, because
 * the later steps work on its hit. One pointerEventData is reused across frames and, with the
 * pressed and dragged references, carries a press from the frame it starts to its release.
 * Vibration follows the same path, with a nudge on reaching a control, a longer one on hold-charge
 * buttons and a pulse on a click.
 */
#include "core/vr/vr_input_module.h"

#include <glm/vec2.hpp>

#include "core/input/hand_actions.h"
#include "core/input/hand_input.h"
#include "core/vr/vr_interactor.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/selectable.h"
#include "foundation/widgets/hold_charge_button.h"

namespace Grimhollow::Core::VR {

using Core::Input::HandActions;
using Smeltry::ExecuteEvents;

namespace {

// A ray usually hits a graphic inside a control, so the search goes up through the parents;
// comparing the results tells whether two graphics belong to the same control.
Smeltry::Selectable* SelectableOf(const Smeltry::Trellin* object) {
    return object != nullptr ? object->GetComponentInParent<Smeltry::Selectable>() : nullptr;
}

}  // namespace

void VrInputModule::Process() {
    Smeltry::EventSystem* system = eventSystem();
    if (system == nullptr) return;

    // Done ahead of the interactor and hand checks, so the selected object gets its update even in
    // frames without a hand.
    if (Smeltry::Trellin* selected = system->currentSelectedGameObject()) {
        Smeltry::BaseEventData data(system);
        ExecuteEvents::Execute<Smeltry::IUpdateSelectedHandler>(selected, data,
                                                                ExecuteEvents::updateSelectedHandler);
    }

    CastRay(*system);
    currentHovered = pointerEventData->pointerCurrentRaycast.gameObject;
    HandlePointerExitAndEnter(*pointerEventData, currentHovered.Get());

    Rig::VrInteractor* main = Rig::VrInteractor::MainInteractor();
    if (main == nullptr) return;
    currentHandInput = Smeltry::Ref<Core::Input::HandInput>(main->HandInput());
    Core::Input::HandInput* hand = currentHandInput.Get();
    if (hand == nullptr) return;

    // Frames without a hand return before this point and leave previousHovered alone, so a hover
    // change made meanwhile is still noticed once a hand is back.
    if (currentHovered != previousHovered) PlayNudgeOnHoverChange();
    previousHovered = currentHovered;

    // Down is handled before up, so a press and release falling in the same frame still make a
    // complete click.
    if (hand->GetButtonDown(HandActions::UI_SELECT)) HandlePointerDown();
    if (hand->GetButtonUp(HandActions::UI_SELECT)) HandlePointerUp(*system);

    // Sent every frame, a zero delta too, so a scroll view always knows the stick is at rest.
    Smeltry::PointerEventData& data = *pointerEventData;
    data.scrollDelta = {hand->GetAxis(HandActions::UI_HORIZONTAL), hand->GetAxis(HandActions::UI_VERTICAL)};
    ExecuteEvents::ExecuteHierarchy<Smeltry::IScrollHandler>(currentHovered.Get(), data,
                                                             ExecuteEvents::scrollHandler);

    // The dragged object hears this wherever the ray points now. The first call comes in the same
    // frame as the begin event, and none follows a release, which has cleared the reference by
    // here.
    if (Smeltry::Trellin* dragged = currentDragged.Get())
        ExecuteEvents::Execute<Smeltry::IDragHandler>(dragged, data, ExecuteEvents::dragHandler);
}

void VrInputModule::CastRay(Smeltry::EventSystem& system) {
    // Created once and kept, because HandlePointerUp compares against the pointerPress that
    // HandlePointerDown stored in it frames earlier.
    if (!pointerEventData) pointerEventData = std::make_unique<Smeltry::PointerEventData>(&system);
    Smeltry::PointerEventData& data = *pointerEventData;
    data.Reset();
    // The pointer sits at the centre of the view and aiming moves the camera instead, so there is
    // no screen movement to report.
    data.delta = {0.0f, 0.0f};
    // A 1000 by 800 camera gives (500, 400). Without an interactor or camera the ray is still
    // cast, from (0, 0).
    glm::vec2 position(0.0f);
    if (const Rig::VrInteractor* main = Rig::VrInteractor::MainInteractor()) {
        if (const Smeltry::Camera* camera = main->EventCamera())
            position = {camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f};
    }
    data.position = position;
    system.RaycastAll(data, raycastResultCache);
    data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
    raycastResultCache.clear();
}

void VrInputModule::PlayNudgeOnHoverChange() {
    // A hover change ends the hold vibration even between two graphics of the same button; a later
    // release there can then give the click pulse instead.
    StopHoldVibration();
    Smeltry::Trellin* hovered = currentHovered.Get();
    if (hovered == nullptr) {
        // Forgetting the control here lets it nudge again when the ray comes back to it from empty
        // space.
        lastNudgeVibrationTarget = nullptr;
        return;
    }
    // Moving between the graphics of one control nudges only once, on coming onto it.
    Smeltry::Selectable* selectable = SelectableOf(hovered);
    if (selectable != nullptr && selectable != lastNudgeVibrationTarget.Get() &&
        selectable->IsInteractable()) {
        lastNudgeVibrationTarget = Smeltry::Ref<Smeltry::Selectable>(selectable);
        if (Core::Input::HandInput* hand = currentHandInput.Get()) hand->Vibrate(nudgeVibrationConfig);
    } else if (lastNudgeVibrationTarget.Get() != selectable) {
        // Reached for a graphic outside a control or for a different control that is not
        // interactable; neither nudges, but going back to the earlier control will.
        lastNudgeVibrationTarget = nullptr;
    }
}

void VrInputModule::HandlePointerDown() {
    Smeltry::PointerEventData& data = *pointerEventData;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Cleared before the search for a handler, so a press on empty space, or one that finds no
    // pointer-down handler, cannot lead to a click on release.
    data.pointerPress = nullptr;
    Smeltry::Trellin* hovered = currentHovered.Get();
    if (hovered == nullptr) return;

    // The hovered object stands in as the pressed one until a handler is found further down, so
    // the release has a target either way.
    currentPressed = currentHovered;
    lastPressed = Smeltry::Ref<Smeltry::Selectable>(SelectableOf(hovered));
    if (hovered->GetComponentInParent<Utils::HoldChargeButton>() != nullptr) {
        if (Core::Input::HandInput* hand = currentHandInput.Get()) hand->Vibrate(holdVibrationConfig);
        isHoldVibrating = true;
    }

    if (Smeltry::Trellin* handler = ExecuteEvents::ExecuteHierarchy<Smeltry::IPointerDownHandler>(
            hovered, data, ExecuteEvents::pointerDownHandler)) {
        currentPressed = Smeltry::Ref<Smeltry::Trellin>(handler);
        data.pointerPress = currentPressed;
        data.rawPointerPress = currentHovered;
    }
    // The search starts at the pressed object and goes up, so a scroll view around a button can
    // take the drag. It begins with the press itself, without waiting for movement, and stays null
    // when nothing handles it.
    currentDragged =
        Smeltry::Ref<Smeltry::Trellin>(ExecuteEvents::ExecuteHierarchy<Smeltry::IBeginDragHandler>(
            currentPressed.Get(), data, ExecuteEvents::beginDragHandler));
    data.pointerDrag = currentDragged;
}

// Finishes the press in a fixed order: end of drag, drop, pointer up, click, and only then the
// clearing of the selection and press data that those handlers may read.
void VrInputModule::HandlePointerUp(Smeltry::EventSystem& system) {
    Smeltry::PointerEventData& data = *pointerEventData;
    Smeltry::Trellin* hovered = currentHovered.Get();

    if (Smeltry::Trellin* dragged = currentDragged.Get()) {
        ExecuteEvents::Execute<Smeltry::IEndDragHandler>(dragged, data, ExecuteEvents::endDragHandler);
        // The drop goes to what lies under the ray now, not to the object being dragged.
        if (hovered != nullptr)
            ExecuteEvents::ExecuteHierarchy<Smeltry::IDropHandler>(hovered, data, ExecuteEvents::dropHandler);
        currentDragged = nullptr;
        data.pointerDrag = nullptr;
    }

    if (Smeltry::Trellin* pressed = currentPressed.Get()) {
        if (hovered != nullptr) {
            Smeltry::Selectable* selectable = SelectableOf(hovered);
            // A release that ends a hold vibration gives no click pulse on top of it. Otherwise
            // the pulse needs the same interactable control at press and release, though the
            // graphic may differ.
            if (isHoldVibrating) {
                StopHoldVibration();
            } else if (selectable != nullptr && selectable == lastPressed.Get() &&
                       selectable->IsInteractable()) {
                if (Core::Input::HandInput* hand = currentHandInput.Get())
                    hand->Vibrate(clickVibrationConfig);
            }
        }
        // Sent even when the ray has left the object, so a control can drop its pressed look.
        ExecuteEvents::Execute<Smeltry::IPointerUpHandler>(pressed, data, ExecuteEvents::pointerUpHandler);
        Smeltry::Trellin* clickHandler =
            ExecuteEvents::GetEventHandler<Smeltry::IPointerClickHandler>(hovered);
        // Pressing one button and releasing over another sends pointer up to the first and a click
        // to neither, because the handler found now is not the one that took the press.
        if (clickHandler != nullptr && clickHandler == data.pointerPress.Get())
            ExecuteEvents::Execute<Smeltry::IPointerClickHandler>(clickHandler, data,
                                                                  ExecuteEvents::pointerClickHandler);
        currentPressed = nullptr;
        lastPressed = nullptr;
    }

    // Each release leaves nothing selected, even if a click handler has just selected something.
    system.SetSelectedGameObject(nullptr, data);
    data.pressPosition = {0.0f, 0.0f};
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
}

void VrInputModule::StopHoldVibration() {
    // Without this check, a hover change would also cut short a nudge or click vibration still
    // playing on the hand.
    if (!isHoldVibrating) return;
    isHoldVibrating = false;
    if (Core::Input::HandInput* hand = currentHandInput.Get()) hand->StopVibration();
}

}  // namespace Grimhollow::Core::VR
