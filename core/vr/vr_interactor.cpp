/*
 * Decides which hand owns the laser pointer and lets that hand use what its sensor has found. The
 * owner is one shared reference, mainInteractor, changed only in Activate and Deactivate.
 * Enabling, disabling and a select press all go through these two, so the sensors and the canvas
 * camera change along with it.
 */
#include "core/vr/vr_interactor.h"

#include "core/input/hand_actions.h"
#include "core/input/hand_input.h"
#include "core/save/save_game_data.h"
#include "core/sensors/aim_sensor.h"
#include "core/vr/i_interactable.h"
#include "core/vr/vr_canvas_event_camera_provider.h"
#include "engine/render/camera.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Core::VR::Rig {

void VrInteractor::Describe(Smeltry::TypeBuilder<VrInteractor>& t) {
    t.Field("handInput", &VrInteractor::handInput);
    t.Field("aimSensor", &VrInteractor::aimSensor);
    t.Field("eventCamera", &VrInteractor::eventCamera);
}

Core::Input::HandInput* VrInteractor::HandInput() const {
    return handInput.Get();
}

bool VrInteractor::IsDominantHand() const {
    const Core::Input::HandInput* hand = handInput.Get();
    return hand != nullptr && hand->IsHandType(Save::SaveGameData::Instance()->OptionsData().DominantHand());
}

void VrInteractor::SetSensorActive(bool value) const {
    if (Gameplay::Sensors::AimSensor* sensor = aimSensor.Get()) sensor->GetTrellin()->SetActive(value);
}

void VrInteractor::OnEnable() {
    // A hand that is not dominant still takes the pointer when nobody has it, so one hand enabled
    // alone can point.
    if (MainInteractor() != nullptr && !IsDominantHand()) {
        Deactivate();
    } else {
        Activate();
    }
}

void VrInteractor::OnDisable() {
    Deactivate();
}

void VrInteractor::Activate() {
    SetSensorActive(true);
    // The old owner's Deactivate clears mainInteractor, so the new reference is stored only after
    // this.
    if (VrInteractor* current = MainInteractor()) current->Deactivate();
    VrCanvasEventCameraProvider::ProvideCamera(eventCamera.Get());
    mainInteractor = Smeltry::Ref<VrInteractor>(this);
}

void VrInteractor::Deactivate() {
    SetSensorActive(false);
    // Only the owner clears the reference, so disabling the other hand leaves the pointer where it
    // is.
    if (MainInteractor() == this) mainInteractor = nullptr;
}

void VrInteractor::Update() {
    const Core::Input::HandInput* hand = handInput.Get();
    if (hand == nullptr || !hand->GetButtonDown(Core::Input::HandActions::UI_SELECT)) return;
    if (MainInteractor() != this) {
        // The pointer moves to the hand that pressed; this press only moves it.
        Activate();
        return;
    }
    const Gameplay::Sensors::AimSensor* sensor = aimSensor.Get();
    if (sensor == nullptr) return;
    if (IInteractable* interactable = sensor->GetFirstFocused<IInteractable>()) interactable->Interact();
}

}  // namespace Grimhollow::Core::VR::Rig
