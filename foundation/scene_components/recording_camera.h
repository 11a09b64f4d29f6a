/*
 * Holds the tuning of the trailing camera beside the state its start-up task fills in: the headset
 * handle and the squared snap distance. Update reads both, so the setters work at different times:
 * smoothing and roll locking count from the next frame, the snap distance does not.
 */
#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Utils {

// An onlooker camera for recordings: glides after the headset to hide head shake and snaps to it
// after a teleport or a scene change.
class RecordingCamera final : public Smeltry::Cogwork {
    SMELTRY_TYPE(RecordingCamera, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<RecordingCamera>& t) {
        t.Field("headsetCameraTransform", &RecordingCamera::headsetCameraTransform);
        t.Field("moveSnapThreshold", &RecordingCamera::moveSnapThreshold);
        t.Field("smoothingPower", &RecordingCamera::smoothingPower);
        t.Field("lockZRotation", &RecordingCamera::lockZRotation);
        t.Field("moveSnapThresholdSqr", &RecordingCamera::moveSnapThresholdSqr);
    }

    // Call this before the headset is found; the square that Update compares with is taken then.
    void SetMoveSnapThreshold(float metres) { moveSnapThreshold = metres; }
    void SetSmoothingPower(float seconds) { smoothingPower = seconds; }
    void SetLockZRotation(bool value) { lockZRotation = value; }
    Smeltry::Transform* HeadsetCameraTransform() const { return headsetCameraTransform.Get(); }

  protected:
    void Start() override;
    void Update() override;

  private:
    Smeltry::Task<> FindHeadsetCamera();

    Smeltry::Ref<Smeltry::Transform> headsetCameraTransform;
    float moveSnapThreshold = 1.0f;
    // In seconds: a larger value trails further behind, while zero or less follows exactly.
    float smoothingPower = 0.15f;
    bool lockZRotation = true;
    // Stays zero until the headset is found, and no distance is below zero, so nothing glides
    // before that.
    float moveSnapThresholdSqr = 0.0f;
};

}  // namespace Grimhollow::Utils
