#pragma once

#include "engine/event/event.h"

namespace Grimhollow::Core::Cameras {

class DummyCamera;

// A camera that can be moved onto a scene's placeholder camera.
class ISingletonCamera {
  public:
    virtual ~ISingletonCamera() = default;
    // Moves the camera onto `target` over `duration` seconds of game time (at once when not above
    // 0) and calls `onTransitionComplete` once it is there.
    virtual void AttachTo(DummyCamera* target, float duration, Smeltry::Action onTransitionComplete) = 0;
};

}  // namespace Grimhollow::Core::Cameras
