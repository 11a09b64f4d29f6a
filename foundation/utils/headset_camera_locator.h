#pragma once

#include <functional>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Utils {

// Where the foundation's components find the headset camera without depending on the core room
// that defines it. The headset camera (core/cameras) installs a source answering its current
// camera's transform when it is created and takes it away when it is destroyed; with no source set
// there is no camera. Tests install a source of their own.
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
