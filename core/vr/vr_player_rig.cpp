/*
 * Hangs the shared headset camera on the rig's head while the rig is enabled, and picks the main
 * and alternate hand from the saved option. Enabling starts a task that waits for a camera if
 * there is none, then attaches it and applies the rig's camera properties. Disabling lets the
 * camera go again, provided it still hangs on this rig's head.
 */
#include "core/vr/vr_player_rig.h"

#include "core/cameras/headset_camera.h"
#include "core/input/hand_input.h"
#include "core/input/input_consumer.h"
#include "core/platform/controller_type.h"
#include "core/save/save_game_data.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"

namespace Grimhollow::Core::VR::Rig {

using Cameras::HeadsetCamera;

// Two empty slots exist before any scene data is read, so a reader has to check each ref and not
// just the size.
VrPlayerRig::VrPlayerRig() : collisionLasers(2) {}

void VrPlayerRig::Describe(Smeltry::TypeBuilder<VrPlayerRig>& t) {
    t.Field("head", &VrPlayerRig::head);
    t.Field("leftHand", &VrPlayerRig::leftHand);
    t.Field("leftHandInput", &VrPlayerRig::leftHandInput);
    t.Field("rightHand", &VrPlayerRig::rightHand);
    t.Field("rightHandInput", &VrPlayerRig::rightHandInput);
    t.Field("inputConsumer", &VrPlayerRig::inputConsumer);
    t.Field("collisionLasers", &VrPlayerRig::collisionLasers);
    t.Field("cameraProperties", &VrPlayerRig::cameraProperties);
}

bool VrPlayerRig::IsRightHanded() const {
    return Save::SaveGameData::Instance()->OptionsData().DominantHand() == Platform::HandType::Right;
}

Smeltry::Transform* VrPlayerRig::MainHand() const {
    return IsRightHanded() ? RightHand() : LeftHand();
}
Input::HandInput* VrPlayerRig::MainHandInput() const {
    return IsRightHanded() ? RightHandInput() : LeftHandInput();
}
Smeltry::Transform* VrPlayerRig::AltHand() const {
    return IsRightHanded() ? LeftHand() : RightHand();
}
Input::HandInput* VrPlayerRig::AltHandInput() const {
    return IsRightHanded() ? LeftHandInput() : RightHandInput();
}

void VrPlayerRig::OnEnable() {
    // Nothing awaits the task, and it can still be waiting for a camera when the rig is disabled
    // or enabled again.
    TakeHeadsetCamera().Forget(this);
}

Smeltry::Task<> VrPlayerRig::TakeHeadsetCamera() {
    if (!HeadsetCamera::IsAvailable()) {
        co_await HeadsetCamera::AwaitAvailable();
        // A rig switched off while it waited must not take the camera: nothing would give it back.
        if (!IsActiveAndEnabled()) co_return;
    }
    HeadsetCamera* camera = HeadsetCamera::Instance();
    if (camera == nullptr) co_return;
    camera->AttachToNewParent(head.Get());
    if (Smeltry::Camera* view = HeadsetCamera::CurrentCamera()) cameraProperties.ApplyToCamera(*view);
}

void VrPlayerRig::OnDisable() {
    HeadsetCamera* camera = HeadsetCamera::Instance();
    Smeltry::Transform* ownHead = head.Get();
    if (camera == nullptr || ownHead == nullptr) return;
    Smeltry::Transform* cameraTransform = camera->GetTransform();
    // Another owner may have attached the camera elsewhere in the meantime, and a rig disabled
    // while waiting never had it. In both cases the camera stays where it is.
    if (cameraTransform->Parent() != ownHead) return;
    // Keeps the world pose, so the view does not jump. The camera must leave the head before the
    // rig's objects are destroyed, or it would go with them.
    cameraTransform->SetParent(nullptr, true);
    Smeltry::Object::DontDestroyOnLoad(camera->GetTrellin());
}

}  // namespace Grimhollow::Core::VR::Rig
