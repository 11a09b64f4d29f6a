/*
 * Applies a configured set of camera properties to the headset's current camera in one synchronous
 * step.
 */
#include "mission/actions/change_camera_properties.h"

#include "core/cameras/headset_camera.h"
#include "mission/actions/require_field.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void ChangeCameraProperties::Describe(Smeltry::TypeBuilder<ChangeCameraProperties>& t) {
    t.Field("cameraProperties", &ChangeCameraProperties::cameraProperties);
}

void ChangeCameraProperties::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    // The camera is fetched at run time, so the properties go to whichever one is current then.
    cameraProperties.ApplyToCamera(
        RequireField(Core::Cameras::HeadsetCamera::CurrentCamera(), "headset camera"));
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
