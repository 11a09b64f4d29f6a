#pragma once

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Core::Input {
class InputConsumer;
}

namespace Grimhollow::Core::VR::Rig {

// Desktop fallback for moving the rig without a headset: the debug look axes turn the head and
// the body, the debug move axes walk while the debug tools allow free movement, and the cursor
// toggle switches mouse look on and off. It switches itself off when it starts.
class VrFpsMovementBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(VrFpsMovementBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<VrFpsMovementBehaviour>& t);

    float forwardSpeed = 3.0f;
    float sidewaySpeed = 2.0f;
    float lookHorizontalSpeed = 120.0f;
    float lookVerticalSpeed = 90.0f;
    float headHeight = 1.5f;
    Smeltry::Ref<Smeltry::Transform> head;
    Smeltry::Ref<Input::InputConsumer> inputConsumer;
    bool enableRotation = false;
    glm::vec3 velocity{0.0f};

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace Grimhollow::Core::VR::Rig
