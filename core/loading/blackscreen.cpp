/*
 * Passes each fade on to the headset camera's blackout, looking both up again on every call; when
 * either is missing the coroutine ends at once, so a caller's await still completes.
 */
#include "core/loading/blackscreen.h"

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"

namespace Grimhollow::Core::Loading {

Blackscreen* Blackscreen::Instance() {
    static Blackscreen instance;
    return &instance;
}

Smeltry::Task<> Blackscreen::FadeOpacity(float opacity, float duration) {
    if (!Cameras::HeadsetCamera::IsAvailable()) co_return;
    Cameras::CameraBlackout* blackout = Cameras::HeadsetCamera::Instance()->CameraBlackout();
    if (blackout == nullptr) co_return;
    co_await blackout->FadeOpacity(opacity, duration);
}

}  // namespace Grimhollow::Core::Loading
