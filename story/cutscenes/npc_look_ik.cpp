/*
 * Steers a look-at solver with two separate blends, run each frame in LateUpdate. One moves the
 * solver's weight towards the set weight or towards zero; the other slides the look point from
 * where it was to the current target. Start waits for the headset camera and makes it the target,
 * while the public calls only change the target, the active flag and the smoothing time that
 * LateUpdate reads.
 */
#include "story/cutscenes/npc_look_ik.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/cameras/headset_camera.h"
#include "engine/animation/look_at_solver.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Enemies {

namespace {

// Settles a blend that is close enough to its end.
float Snap(float value) {
    // Smooth damping only creeps towards its goal; without this the weight might not reach exactly
    // 0, which the early return in LateUpdate tests for.
    if (value >= 0.999f) return 1.0f;
    if (value <= 0.001f) return 0.0f;
    return value;
}

}  // namespace

void NpcLookIk::Describe(Smeltry::TypeBuilder<NpcLookIk>& t) {
    t.Field("ik", &NpcLookIk::ik);
    t.Field("weight", &NpcLookIk::weight);
    t.Field("startActive", &NpcLookIk::startActive);
    t.Field("offset", &NpcLookIk::offset);
    t.Field("targetSwitchSmoothTime", &NpcLookIk::targetSwitchSmoothTime);
    t.Field("baseWeightSmoothTime", &NpcLookIk::baseWeightSmoothTime);
    t.Field("pivotOffsetFromRoot", &NpcLookIk::pivotOffsetFromRoot);
    t.Field("minDistance", &NpcLookIk::minDistance);
}

void NpcLookIk::Start() {
    LookAtCameraWhenAvailable().Forget(this);
}

Smeltry::Task<> NpcLookIk::LookAtCameraWhenAvailable() {
    weightSmoothTime = baseWeightSmoothTime;
    if (const Smeltry::LookAtSolver* solver = ik.Get()) lastPosition = solver->TargetPosition();
    co_await Core::Cameras::HeadsetCamera::AwaitAvailable();
    if (Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance())
        target = camera->GetTransform();
    // Overrides any ActivateIK or StopIK call made while the camera was awaited.
    isActive = startActive;
}

void NpcLookIk::SetTarget(Smeltry::Transform* newTarget) {
    target = newTarget;
}

void NpcLookIk::ActivateIK() {
    ActivateIK(baseWeightSmoothTime);
}

void NpcLookIk::ActivateIK(float duration) {
    isActive = true;
    weightSmoothTime = duration;
}

void NpcLookIk::StopIK() {
    StopIK(baseWeightSmoothTime);
}

void NpcLookIk::StopIK(float duration) {
    isActive = false;
    weightSmoothTime = duration;
}

void NpcLookIk::LateUpdate() {
    Smeltry::LookAtSolver* solver = ik.Get();
    if (solver == nullptr) return;
    Smeltry::Transform* current = target.Get();
    if (current != lastTarget.Get()) {
        // With no weight the head is not following the point yet, so it can jump to a first target
        // unseen. Otherwise the slide starts from the solver's present point, even if that is
        // halfway through an earlier switch.
        if (lastTarget.Get() == nullptr && current != nullptr && solver->Weight() <= 0.0f) {
            lastPosition = current->Position();
            solver->SetTargetPosition(current->Position() + offset);
        } else {
            lastPosition = solver->TargetPosition();
        }
        switchWeight = 0.0f;
        lastTarget = current;
    }
    const float aim = current != nullptr && isActive ? weight : 0.0f;
    solver->SetWeight(Snap(Smeltry::Mathf::SmoothDamp(solver->Weight(), aim, weightV, weightSmoothTime)));
    // The slide pauses here too: switchWeight does not advance while the look is fully faded out.
    if (solver->Weight() <= 0.0f) return;
    switchWeight = Smeltry::Mathf::SmoothDamp(switchWeight, 1.0f, switchWeightV, targetSwitchSmoothTime);
    if (switchWeight >= 0.999f) switchWeight = 1.0f;
    // While fading out the look point is left where it was, so only the weight changes.
    if (current != nullptr && isActive) {
        const glm::vec3 aimPoint = current->Position() + offset;
        solver->SetTargetPosition(lastPosition +
                                  (aimPoint - lastPosition) * std::clamp(switchWeight, 0.0f, 1.0f));
    }
    const Smeltry::Transform* root = solver->GetTransform();
    const glm::vec3 pivot = root->Position() + root->Rotation() * pivotOffsetFromRoot;
    const glm::vec3 v = solver->TargetPosition() - pivot;
    const float length = glm::length(v);
    // A point 0.25 m from the pivot moves out to 1 m in the same direction with the default
    // minimum. A zero length has no direction and would divide by zero.
    if (length > 0.0f) solver->SetTargetPosition(pivot + v / length * std::max(length, minDistance));
}

}  // namespace Grimhollow::Gameplay::Enemies
