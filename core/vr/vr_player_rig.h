#pragma once

#include <vector>

#include "core/cameras/camera_properties.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Core::Input {
class HandInput;
class InputConsumer;
}  // namespace Grimhollow::Core::Input

namespace Grimhollow::Core::VR::Rig {

// The tracked body of the player: the head that carries the headset camera while the rig is
// enabled, both hands with their input, the rig's input consumer, and which hand is the main one
// by the saved dominant-hand option.
class VrPlayerRig : public Smeltry::Cogwork {
    SMELTRY_TYPE(VrPlayerRig, Smeltry::Cogwork)

  public:
    VrPlayerRig();
    static void Describe(Smeltry::TypeBuilder<VrPlayerRig>& t);

    Smeltry::Transform* Head() const { return head.Get(); }
    Smeltry::Transform* LeftHand() const { return leftHand.Get(); }
    Input::HandInput* LeftHandInput() const { return leftHandInput.Get(); }
    Smeltry::Transform* RightHand() const { return rightHand.Get(); }
    Input::HandInput* RightHandInput() const { return rightHandInput.Get(); }
    Input::InputConsumer* InputConsumer() const { return inputConsumer.Get(); }
    const std::vector<Smeltry::Ref<Smeltry::Cogwork>>& CollisionLasers() const { return collisionLasers; }

    // Read from the options at every call, so a change of the option shows at the next read.
    Smeltry::Transform* MainHand() const;
    Input::HandInput* MainHandInput() const;
    Smeltry::Transform* AltHand() const;
    Input::HandInput* AltHandInput() const;

    Smeltry::Ref<Smeltry::Transform> head;
    Smeltry::Ref<Smeltry::Transform> leftHand;
    Smeltry::Ref<Input::HandInput> leftHandInput;
    Smeltry::Ref<Smeltry::Transform> rightHand;
    Smeltry::Ref<Input::HandInput> rightHandInput;
    Smeltry::Ref<Input::InputConsumer> inputConsumer;
    // One laser per hand. The laser component belongs to the weapons room, which is not built yet;
    // until then the two slots hold whatever component stands in for it.
    std::vector<Smeltry::Ref<Smeltry::Cogwork>> collisionLasers;
    Cameras::CameraProperties cameraProperties;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool IsRightHanded() const;
    Smeltry::Task<> TakeHeadsetCamera();
};

}  // namespace Grimhollow::Core::VR::Rig
