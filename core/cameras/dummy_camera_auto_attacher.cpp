#include "core/cameras/dummy_camera_auto_attacher.h"

#include "core/cameras/dummy_camera.h"
#include "core/cameras/headset_camera.h"
#include "engine/scene/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Core::Cameras {

void DummyCameraAutoAttacher::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void DummyCameraAutoAttacher::HandleSceneInitialized() {
    // A scene opened on its own, without the core scene, has no headset camera to attach.
    HeadsetCamera* camera = HeadsetCamera::Instance();
    if (camera == nullptr) return;
    camera->AttachTo(GetComponent<DummyCamera>(), 0.0f, {});
    camera->RepositionCamera();
}

}  // namespace Grimhollow::Core::Cameras
