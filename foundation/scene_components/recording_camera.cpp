/*
 * Start launches a task that waits for the headset's transform, and Update idles until that handle
 * is filled. From then on a frame either glides part of the way or jumps the whole way, depending
 * on the distance.
 */
#include "foundation/scene_components/recording_camera.h"

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/headset_camera_locator.h"

namespace Grimhollow::Utils {

void RecordingCamera::Start() {
    FindHeadsetCamera().Forget(this);
}

Smeltry::Task<> RecordingCamera::FindHeadsetCamera() {
    Smeltry::Ref<Smeltry::Transform> found = co_await HeadsetCameraLocator::WaitForCameraTransform();
    headsetCameraTransform = found;
    Smeltry::Object::DontDestroyOnLoad(GetTrellin());
    // Squared once, here, so a threshold set after the headset is found does not change the
    // snapping.
    moveSnapThresholdSqr = moveSnapThreshold * moveSnapThreshold;
}

void RecordingCamera::Update() {
    Smeltry::Transform* headset = headsetCameraTransform.Get();
    if (headset == nullptr) return;
    Smeltry::Transform* self = GetTransform();
    const glm::vec3 headPosition = headset->Position();
    const glm::quat headRotation = headset->Rotation();
    glm::vec3 position = headPosition;
    glm::quat rotation = headRotation;
    const glm::vec3 current = self->Position();
    // Squares are compared to avoid a root: with a threshold of 1, a gap of 0.5 gives 0.25 and
    // glides.
    if (Smeltry::Vector3::SqrMagnitude(headPosition - current) < moveSnapThresholdSqr) {
        // No smoothing time means no smoothing; dividing by it would give infinity, and NaN on a
        // paused frame.
        const float k = smoothingPower > 0.0f ? (1.0f / smoothingPower) * Smeltry::Time::deltaTime() : 1.0f;
        position = current + (headPosition - current) * Smeltry::Mathf::Clamp01(k);
        rotation = Smeltry::Quaternion::Lerp(self->Rotation(), headRotation, k);
    }
    // Done after smoothing, so the roll is dropped from glided and snapped poses alike.
    if (lockZRotation) {
        const glm::vec3 angles = Smeltry::Quaternion::EulerAngles(rotation);
        rotation = Smeltry::Quaternion::Euler(angles.x, angles.y, 0.0f);
    }
    self->SetRotation(rotation);
    self->SetPosition(position);
}

}  // namespace Grimhollow::Utils
