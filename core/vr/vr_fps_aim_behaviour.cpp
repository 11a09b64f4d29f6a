/*
 * Each frame outside VR, Update takes the current headset camera's pose as the base for the hands
 * and writes the new field of view back to that camera. The mouse button picks one of two targets
 * for the right hand and for the view, and both close a fixed fraction of the remaining gap per
 * frame, whatever the frame time. The hand's progress is kept in currentRightHandPositionRelative,
 * while the view's progress lives in the camera itself.
 */
#include "core/vr/vr_fps_aim_behaviour.h"

#include "core/cameras/headset_camera.h"
#include "core/platform/platform_utility.h"
#include "engine/input/cursor.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace Grimhollow::Core::VR::Rig {

void VrFpsAimBehaviour::Describe(Smeltry::TypeBuilder<VrFpsAimBehaviour>& t) {
    t.Field("rightHand", &VrFpsAimBehaviour::rightHand);
    t.Field("leftHand", &VrFpsAimBehaviour::leftHand);
    t.Field("head", &VrFpsAimBehaviour::head);
    t.Field("reticleSprite", &VrFpsAimBehaviour::reticleSprite);
    t.Field("reticleScale", &VrFpsAimBehaviour::reticleScale);
    t.Field("reticleDistance", &VrFpsAimBehaviour::reticleDistance);
    t.Field("steadyRelativePosition", &VrFpsAimBehaviour::steadyRelativePosition);
    t.Field("aimingRelativePosition", &VrFpsAimBehaviour::aimingRelativePosition);
    t.Field("lerpSpeed", &VrFpsAimBehaviour::lerpSpeed);
    t.Field("aimingFOV", &VrFpsAimBehaviour::aimingFOV);
    t.Field("reticle", &VrFpsAimBehaviour::reticle);
    t.Field("originalFOV", &VrFpsAimBehaviour::originalFOV);
    t.Field("leftHandPosition", &VrFpsAimBehaviour::leftHandPosition);
    t.Field("currentRightHandPositionRelative", &VrFpsAimBehaviour::currentRightHandPositionRelative);
}

void VrFpsAimBehaviour::Awake() {
    SetEnabled(false);
}

void VrFpsAimBehaviour::Update() {
    if (Platform::PlatformUtility::IsVr()) return;
    Smeltry::Camera* camera = Cameras::HeadsetCamera::CurrentCamera();
    if (camera == nullptr) return;
    const Smeltry::Transform* view = camera->GetTransform();
    const bool aiming = Smeltry::Mouse::GetButton(kAimMouseButton);

    if (Smeltry::SpriteRenderer* sprite = reticle.Get()) {
        Smeltry::Transform* reticleTransform = sprite->GetTransform();
        // This is local to the reticle's own parent, unlike the hands, which are placed in world
        // space from the camera; it floats ahead of the view only when parented to it.
        reticleTransform->SetLocalPosition({0.0f, 0.0f, reticleDistance});
        reticleTransform->SetLocalScale(glm::vec3(reticleScale));
        sprite->SetEnabled(!aiming);
    }
    if (Smeltry::Transform* left = leftHand.Get()) {
        left->SetPositionAndRotation(view->TransformPoint(leftHandPosition), view->Rotation());
    }
    const glm::vec3 wanted = aiming ? aimingRelativePosition : steadyRelativePosition;
    // With lerpSpeed 0.21, a gap of 0.2 shrinks to 0.158 after one frame and about 0.125 after
    // two. The clamp keeps a larger lerpSpeed from carrying the hand past its target.
    currentRightHandPositionRelative +=
        (wanted - currentRightHandPositionRelative) * Smeltry::Mathf::Clamp01(lerpSpeed);
    if (Smeltry::Transform* right = rightHand.Get()) {
        right->SetPositionAndRotation(view->TransformPoint(currentRightHandPositionRelative),
                                      view->Rotation());
    }
    // Starts from the value the camera holds now, so going from 60 toward 57 gives 59.37 after the
    // first frame.
    camera->SetFieldOfView(
        Smeltry::Mathf::Lerp(camera->fieldOfView(), aiming ? aimingFOV : originalFOV, lerpSpeed));
}

}  // namespace Grimhollow::Core::VR::Rig
