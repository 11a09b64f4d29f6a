/*
 * Drives the opacity of the headset camera's blackout and finishes only when that fade has. The
 * camera is looked up when the action runs, so nothing is held between runs.
 */
#include "mission/actions/camera_fade_action.h"

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "mission/actions/require_field.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void CameraFadeAction::Describe(Smeltry::TypeBuilder<CameraFadeAction>& t) {
    t.Field("fadeDuration", &CameraFadeAction::fadeDuration);
    t.Field("fadingIn", &CameraFadeAction::fadingIn);
}

Smeltry::Task<> CameraFadeAction::Exec(Tarsk::Utils::AsyncActions::ActionContext /*context*/) {
    Core::Cameras::HeadsetCamera& headset =
        RequireField(Core::Cameras::HeadsetCamera::Instance(), "headset camera");
    // The opacity is that of the black cover: fadingIn true goes to 0 and opens the view, false
    // goes to 1 and blacks it out.
    co_await RequireField(headset.CameraBlackout(), "camera blackout")
        .FadeOpacity(fadingIn ? 0.0f : 1.0f, fadeDuration);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
