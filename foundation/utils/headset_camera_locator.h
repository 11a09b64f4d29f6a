#pragma once

#include <functional>

#include "engine/async/task.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/transform.h"

namespace Grimhollow::Utils {

// Where the foundation's components find the headset camera. The headset camera installs a source
// answering its current camera's transform (or null while there is none); until a source is set
// there is no camera.
class HeadsetCameraLocator {
  public:
    using Source = std::function<Smeltry::Transform*()>;

    static void SetSource(Source source);
    // The current camera's transform, or null while the headset camera is not available.
    static Smeltry::Transform* CurrentCameraTransform();
    // Polls once per frame until the headset camera is available; yields its camera's transform.
    static Smeltry::Task<Smeltry::Ref<Smeltry::Transform>> WaitForCameraTransform();
};

}  // namespace Grimhollow::Utils
