/*
 * Poses a placeholder camera from the motions beside it. Waking caches the resting local pose, the
 * motions and the post-effect attributes; each late update rebuilds the pose from that rest, so
 * offsets don't build up over frames. Components added after waking are not picked up.
 */
#include "core/cameras/dummy_camera.h"

#include "core/cameras/i_singleton_camera.h"
#include "engine/object/exceptions.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Core::Cameras {

void DummyCamera::Awake() {
    if (Smeltry::Camera* own = camera.Get()) own->SetEnabled(false);
    bloomAttributes = GetComponent<IBloomAttributes>();
    colorGradingAttributes = GetComponent<IColorGradingAttributes>();
    cameraMotions.clear();
    for (IDummyCameraMotion* motion : GetComponents<IDummyCameraMotion>()) cameraMotions.emplace_back(motion);
    const Smeltry::Transform* transform = GetTransform();
    originalPosition = transform->LocalPosition();
    originalRotation = transform->LocalRotation();
}

void DummyCamera::LateUpdate() {
    if (cameraMotions.empty()) return;
    glm::vec3 position = originalPosition;
    glm::quat rotation = originalRotation;
    // One pending pose for all motions: each sees what the one before it left there.
    glm::vec3 motionPosition{0.0f};
    // A motion that returns true has to write the rotation too: multiplying by this all-zero
    // quaternion would zero the whole result.
    glm::quat motionRotation{0.0f, 0.0f, 0.0f, 0.0f};
    bool applied = false;
    for (const auto& ref : cameraMotions) {
        IDummyCameraMotion* motion = ref.Get();
        if (motion == nullptr || !motion->UpdateCameraMotion(motionPosition, motionRotation)) continue;
        applied = true;
        // An override discards what earlier motions added, while later additive ones still build
        // on it.
        if (motion->IsOverrideMotion()) {
            position = motionPosition;
            rotation = motionRotation;
        } else {
            position += motionPosition;
            rotation = rotation * motionRotation;
        }
    }
    // Without this return, a pose set from elsewhere would be overwritten by the resting one.
    if (!applied) return;
    Smeltry::Transform* transform = GetTransform();
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(rotation);
}

void DummyCamera::Attach(ISingletonCamera* singletonCamera, float duration) {
    if (singletonCamera == nullptr) throw Smeltry::ArgumentNullException("singletonCamera");
    singletonCamera->AttachTo(this, duration, {});
}

}  // namespace Grimhollow::Core::Cameras
