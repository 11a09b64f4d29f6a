#pragma once

#include "core/cameras/headset_camera.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Dialogue {

// The headset camera's object, where the voices meant for the player are posted; none before the
// core scene has made the camera.
inline Smeltry::Trellin* HeadsetAudioTarget() {
    Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance();
    return camera != nullptr ? camera->GetTrellin() : nullptr;
}

}  // namespace Grimhollow::Dialogue
