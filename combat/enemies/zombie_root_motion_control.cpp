#include "combat/enemies/zombie_root_motion_control.h"

#include "engine/math/vector3.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieRootMotionControl::Describe(Smeltry::TypeBuilder<ZombieRootMotionControl>& t) {
    t.Field("animator", &ZombieRootMotionControl::animator);
    t.Field("maximumRootSqrMagnitude", &ZombieRootMotionControl::maximumRootSqrMagnitude);
}

void ZombieRootMotionControl::Awake() {
    Smeltry::AnimationPlayer* player = animator.Get();
    if (player == nullptr) return;
    player->SetApplyRootMotion(false);
    playerSubscriptions.Add(player->OnRootMotion.Subscribe(this, &ZombieRootMotionControl::HandleRootMotion));
}

void ZombieRootMotionControl::HandleRootMotion() {
    // Switched off, the zombie is moved by something else (a blast's throw): the player would still
    // report its clips' motion, and taking it would slide the body along.
    if (!IsActiveAndEnabled()) return;
    Smeltry::AnimationPlayer* player = animator.Get();
    if (player == nullptr) return;
    const glm::vec3& delta = player->DeltaPosition();
    if (Smeltry::Vector3::SqrMagnitude(delta) > maximumRootSqrMagnitude) return;
    Smeltry::Transform* t = player->GetTransform();
    t->SetPositionAndRotation(t->Position() + delta, t->Rotation() * player->DeltaRotation());
}

}  // namespace Grimhollow::Gameplay::Enemies
