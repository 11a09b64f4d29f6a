/*
 * Looks up a zombie's bullet targets for one body part and takes the centre of the first usable
 * collider as the point to shoot. Both lookups write the point only on success, so a caller can
 * try one and then the other without losing the point it held. Nothing is remembered between
 * calls, so a target destroyed or disabled in the meantime is noticed on the next one.
 */
#include "app/scripted_special_marks.h"

#include "combat/damage/body_part_type.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet_target.h"
#include "engine/physics/collider.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay {

namespace {

// The middle of the first of the zombie's targets of `part` that a round can still reach.
bool ReachableTargetOf(const Enemies::ZombieRig& rig, Damage::BodyPartType part, glm::vec3& point) {
    const Enemies::ZombieVisual* visual = rig.Visual();
    if (visual == nullptr) return false;
    const auto found = visual->BulletTargetLookUp().find(part);
    if (found == visual->BulletTargetLookUp().end()) return false;
    for (const auto& target : found->second) {
        const Weapons::BulletTarget* spot = target.Get();
        // An object can be inactive itself or through a parent; either way the search moves on to
        // the next target instead of giving up on the part.
        if (spot == nullptr || !spot->GetTrellin()->ActiveInHierarchy()) continue;
        const auto* collider = spot->GetComponent<Smeltry::Collider>();
        if (collider == nullptr || !collider->Enabled()) continue;
        point = collider->bounds().center;
        return true;
    }
    return false;
}

}  // namespace

bool SpecialMark(const Enemies::ZombieRig& rig, glm::vec3& point) {
    // A burst spot's object is gone; then the pumpkin head is fought as any other.
    return ReachableTargetOf(rig, Damage::BodyPartType::WeakPoint, point);
}

bool HeadMark(const Enemies::ZombieRig& rig, glm::vec3& point) {
    const Enemies::ZombieVisual* visual = rig.Visual();
    if (visual == nullptr) return false;
    const auto head = visual->BulletTargetLookUp().find(Damage::BodyPartType::Head);
    if (head == visual->BulletTargetLookUp().end()) return false;
    for (const auto& target : head->second) {
        // The reference is tested before it is followed, so a head target that is gone is skipped
        // like one without a collider.
        const auto* collider = target.Get() != nullptr ? target->GetComponent<Smeltry::Collider>() : nullptr;
        if (collider == nullptr || !collider->Enabled()) continue;
        point = collider->bounds().center;
        return true;
    }
    return false;
}

}  // namespace Grimhollow::Gameplay
