#pragma once

#include <memory>

#include "core/platform/vibration_config.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/pointer_event_data.h"

namespace Smeltry {
class Selectable;
}

namespace Grimhollow::Core::Input {
class HandInput;
}

namespace Grimhollow::Core::VR {

// The UI event system's module for the laser pointer: it casts the UI ray from the centre of the
// main interactor's event camera, turns that hand's UI select button into press, release, click,
// drag and drop, its UI axes into scroll, and plays a nudge on the hand when the pointer comes
// onto a usable control, a click when a press is released on the control it began on, and a
// steady hold while a hold-charge button is pressed.
class VrInputModule : public Smeltry::BaseInputModule {
    SMELTRY_TYPE(VrInputModule, Smeltry::BaseInputModule)

  public:
    static void Describe(Smeltry::TypeBuilder<VrInputModule>& t) {
        t.Field("nudgeVibrationConfig", &VrInputModule::nudgeVibrationConfig);
        t.Field("clickVibrationConfig", &VrInputModule::clickVibrationConfig);
        t.Field("holdVibrationConfig", &VrInputModule::holdVibrationConfig);
    }

    void Process() override;

    Smeltry::Trellin* CurrentHovered() const { return currentHovered.Get(); }
    Smeltry::Trellin* CurrentPressed() const { return currentPressed.Get(); }
    Smeltry::Trellin* CurrentDragged() const { return currentDragged.Get(); }
    bool IsHoldVibrating() const { return isHoldVibrating; }
    // Null until the first update.
    Smeltry::PointerEventData* PointerData() const { return pointerEventData.get(); }

    Platform::VibrationConfig nudgeVibrationConfig;
    Platform::VibrationConfig clickVibrationConfig;
    Platform::VibrationConfig holdVibrationConfig;

  private:
    void CastRay(Smeltry::EventSystem& system);
    void PlayNudgeOnHoverChange();
    void HandlePointerDown();
    void HandlePointerUp(Smeltry::EventSystem& system);
    void StopHoldVibration();

    Smeltry::Ref<Smeltry::Trellin> currentHovered;
    Smeltry::Ref<Smeltry::Trellin> previousHovered;
    Smeltry::Ref<Smeltry::Trellin> currentPressed;
    Smeltry::Ref<Smeltry::Selectable> lastPressed;
    Smeltry::Ref<Smeltry::Selectable> lastNudgeVibrationTarget;
    Smeltry::Ref<Smeltry::Trellin> currentDragged;
    std::unique_ptr<Smeltry::PointerEventData> pointerEventData;
    Smeltry::Ref<Core::Input::HandInput> currentHandInput;
    bool isHoldVibrating = false;
};

}  // namespace Grimhollow::Core::VR
