/*
 * Looks up the colour-grading controls once in Awake, which has to run before a placeholder camera
 * is handed over; with no controls, placeholder or attributes, the call changes nothing and the
 * current lookup texture stays.
 */
#include "core/cameras/post_process_settings_handler.h"

#include "core/cameras/dummy_camera.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Core::Cameras {

void PostProcessSettingsHandler::Awake() {
    colorGradingControls = GetComponent<IColorGradingControls>();
}

void PostProcessSettingsHandler::InitializeCameraAttributes(DummyCamera* dummyCamera) {
    IColorGradingControls* controls = colorGradingControls.Get();
    const IColorGradingAttributes* attributes =
        dummyCamera != nullptr ? dummyCamera->ColorGradingAttributes() : nullptr;
    if (controls != nullptr && attributes != nullptr) controls->SetLookupTexture(attributes->LookupTexture());
}

}  // namespace Grimhollow::Core::Cameras
