/*
 * Passes the last provided camera to canvases through static state that all providers share.
 */
#include "core/vr/vr_canvas_event_camera_provider.h"

#include "engine/render/camera.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas.h"

namespace Grimhollow::Core::VR {

void VrCanvasEventCameraProvider::ProvideCamera(Smeltry::Camera* camera) {
    // Stored before the event goes out, so listeners and canvases that start later see the same
    // camera.
    currentCamera = Smeltry::Ref<Smeltry::Camera>(camera);
    OnCameraProvided.Invoke(camera);
}

void VrCanvasEventCameraProvider::Start() {
    canvas = Smeltry::Ref<Smeltry::Canvas>(GetComponent<Smeltry::Canvas>());
    // Catches up with a camera provided before this start; the subscription below handles later
    // ones.
    if (Smeltry::Canvas* own = canvas.Get()) own->SetWorldCamera(currentCamera.Get());
    cameraSubscriptions.Add(
        OnCameraProvided.Subscribe(this, &VrCanvasEventCameraProvider::HandleCameraProvided));
}

void VrCanvasEventCameraProvider::HandleCameraProvided(Smeltry::Camera* camera) {
    if (Smeltry::Canvas* own = canvas.Get()) own->SetWorldCamera(camera);
}

}  // namespace Grimhollow::Core::VR
