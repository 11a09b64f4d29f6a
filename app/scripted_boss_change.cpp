/*
 * Judges a boss's change of form from two signs: the count of armour breaks and whether a special
 * mark can be found on him. The first function tells when to hold fire, the second where to aim.
 */
#include "app/scripted_boss_change.h"

#include "app/scripted_special_marks.h"

#include "combat/damage/body_part_type.h"
#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay {

namespace {

bool HasWeakPoints(const Enemies::ZombieRig& rig) {
    const Enemies::ZombieVisual* visual = rig.Visual();
    if (visual == nullptr) return false;
    // The table may hold the weak-point entry with an empty list, which counts as having none.
    const auto found = visual->BulletTargetLookUp().find(Damage::BodyPartType::WeakPoint);
    return found != visual->BulletTargetLookUp().end() && !found->second.empty();
}

}  // namespace

bool ScriptedBossIsChangingForm(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies) {
    for (const auto& zombie : zombies) {
        const Enemies::ZombieRig* rig = zombie.Get();
        if (rig == nullptr || !rig->GetTrellin()->ActiveInHierarchy() || rig->Data().IsDead()) continue;
        const auto* boss = rig->GetTrellin()->GetComponentInChildren<Enemies::ZombieBossBehaviour>(true);
        if (boss == nullptr || boss->TimesArmorBroken() < Enemies::ZombieBossBehaviour::REQUIRED_ARMOR_BREAKS)
            continue;
        // SpecialMark needs somewhere to write its point; the answer alone matters here, and
        // failing to find one means the change is still running.
        glm::vec3 open{0.0f};
        if (HasWeakPoints(*rig) && !SpecialMark(*rig, open)) return true;
    }
    return false;
}

bool ScriptedBossOpenMark(const Enemies::ZombieRig& boss, glm::vec3& point) {
    const auto* behaviour = boss.GetTrellin()->GetComponentInChildren<Enemies::ZombieBossBehaviour>(true);
    // A second form with no mark open at the moment falls through to the head.
    if (behaviour != nullptr && behaviour->HasChangedForm() && SpecialMark(boss, point)) return true;
    return HeadMark(boss, point);
}

}  // namespace Grimhollow::Gameplay
