/*
 * Picks what the scripted player aims at in a boss fight. Choose sorts the living zombies into the
 * boss and the nearest other, then goes down a fixed order of targets; once none is living it
 * turns to the trophies. A true result means the aim is on a standee or a trophy, and false means
 * it is on the chosen zombie or that the caller's own choice was left alone. The trophy, its frame
 * count and the armour count seen before slow motion carry over between calls.
 */
#include "app/scripted_boss_fight.h"

#include "app/scripted_boss_change.h"
#include "app/scripted_special_marks.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "combat/damage/body_part_type.h"
#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "combat/enemies/zombie_attack_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/targets/css_trigger_shooting_target.h"
#include "combat/weapons/bullet_target.h"
#include "engine/object/debug.h"
#include "engine/physics/collider.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/loot/loot_nodes.h"
#include "mission/session/game_session.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay {

namespace {

// A rig that is switched off or has no health component counts as not living, so it cannot hold
// back the search for trophies.
bool IsAliveInFight(Enemies::ZombieRig* rig) {
    if (rig == nullptr || !rig->GetTrellin()->ActiveInHierarchy()) return false;
    const auto* health = rig->GetTrellin()->GetComponentInChildren<Enemies::ZombieHealth>(true);
    return health != nullptr && health->CurrentHealth() > 0.0f;
}

// A missing controller, session or service reads as normal speed.
bool IsSlowMotionOn() {
    const auto* controller = Smeltry::FindObjectOfType<SequentialLevelController>();
    const GameSession* session = controller != nullptr ? controller->Session() : nullptr;
    const auto* coolShots = session != nullptr
                                ? session->DependencyContainer().GetDependency<CoolShots::CoolShotService>()
                                : nullptr;
    return coolShots != nullptr && coolShots->IsInSlowMotion();
}

}  // namespace

bool ScriptedBossFight::Choose(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies,
                               const glm::vec3& from, Enemies::ZombieRig*& chosen, glm::vec3& aim) {
    Enemies::ZombieRig* boss = nullptr;
    const Enemies::ZombieBossBehaviour* behaviour = nullptr;
    Enemies::ZombieRig* nearestOther = nullptr;
    glm::vec3 otherHead{0.0f};
    float otherDistance = std::numeric_limits<float>::max();
    bool anyLiving = false;
    for (const auto& zombie : zombies) {
        Enemies::ZombieRig* rig = zombie.Get();
        if (!IsAliveInFight(rig)) continue;
        // Set before the head is looked for, so a living zombie with no head mark still keeps the
        // trophies waiting.
        anyLiving = true;
        const auto* found = rig->GetTrellin()->GetComponentInChildren<Enemies::ZombieBossBehaviour>(true);
        if (found != nullptr) {
            boss = rig;
            behaviour = found;
            continue;
        }
        glm::vec3 head{0.0f};
        if (!HeadMark(*rig, head)) continue;
        const float distance = glm::distance(head, from);
        if (distance >= otherDistance) continue;
        nearestOther = rig;
        otherHead = head;
        otherDistance = distance;
    }
    if (!anyLiving) return ChooseTrophy(from, aim);
    // A living zombie breaks off the trophy in hand and its count starts over; the ones already
    // given up stay given up.
    trophy = nullptr;
    framesOnTrophy = 0;
    // Without a boss the caller's choice and aim are left untouched.
    if (boss == nullptr) return false;
    // A walker about to swing is stopped first, whatever Dravik does.
    const auto* swing =
        chosen != nullptr && chosen != boss
            ? chosen->GetTrellin()->GetComponentInChildren<Enemies::ZombieAttackBehaviour>(true)
            : nullptr;
    if (swing != nullptr && swing->IsAttacking()) return false;
    const bool slowed = IsSlowMotionOn();
    // Frozen while the world is slowed. If 1 break was counted before, the boss may be aimed at
    // while his count is still 1; once it reads 2 this reason is gone, and he needs exposed armour
    // or his second form to be aimed at.
    if (!slowed) breaksBeforeSlowMotion = behaviour->TimesArmorBroken();
    glm::vec3 head{0.0f};
    // His head is open once the armour is off, about to be while the world is slowed (his dodge
    // then opens it), and for good in his second form, which opens his weak points too.
    if (behaviour->HasChangedForm() || behaviour->IsArmorExposed() ||
        (slowed && behaviour->TimesArmorBroken() == breaksBeforeSlowMotion)) {
        // With no open mark the earlier choice stays, and neither the others nor the standees are
        // considered in this call.
        if (ScriptedBossOpenMark(*boss, head)) {
            chosen = boss;
            aim = head;
        }
        return false;
    }
    if (nearestOther != nullptr) {
        chosen = nearestOther;
        aim = otherHead;
        return false;
    }
    // Alone and closed: a standee's cool shot slows the world. A broken armour is not shot at again
    // in the same slow motion (he no longer dodges, so plain shots would wear him down unseen): the
    // gun rests on a standee already down.
    Targets::CssTriggerShootingTarget* standee = Standee(from, !slowed);
    if (standee != nullptr) {
        // Cleared because the aim is on a standee, not on a zombie.
        chosen = nullptr;
        // The middle of the collider is preferred, as the transform's position may lie at an edge
        // of the shape.
        const auto* box = standee->GetComponent<Smeltry::Collider>();
        aim = box != nullptr ? box->bounds().center : standee->GetTransform()->Position();
        return true;
    }
    // Reached when no fitting standee is within reach: the closed boss is then aimed at by his
    // head, if that has a mark.
    if (HeadMark(*boss, head)) {
        chosen = boss;
        aim = head;
    }
    return false;
}

// Finds the nearest standee still standing, or the nearest already hit when the flag is false. The
// search starts from the reach as the best distance, so one exactly that far away is left out.
Targets::CssTriggerShootingTarget* ScriptedBossFight::Standee(const glm::vec3& from, bool standing) {
    Targets::CssTriggerShootingTarget* found = nullptr;
    float best = kTrophyReachMetres;
    Smeltry::ForEachLoadedComponent(false, [&](Smeltry::Component* component) {
        auto* target = dynamic_cast<Targets::CssTriggerShootingTarget*>(component);
        // Equal values are the unwanted ones: a hit target when standing ones are sought, an unhit
        // one when fallen ones are.
        if (target == nullptr || target->HasBeenHit() == standing) return;
        const float distance = glm::distance(target->GetTransform()->Position(), from);
        if (distance >= best) return;
        best = distance;
        found = target;
    });
    return found;
}

// Stays on one trophy over many calls until it is collected, takes too long or is switched off,
// then looks for the next in the same call.
bool ScriptedBossFight::ChooseTrophy(const glm::vec3& from, glm::vec3& aim) {
    if (Loot::CollectionItemLoot* aimedAt = trophy.Get()) {
        if (aimedAt->IsCollected()) {
            Smeltry::Debug::Log(aimedAt->GetTrellin()->Name() + " collected");
            trophy = nullptr;
        } else if (++framesOnTrophy > kFramesPerTrophy || !aimedAt->GetTrellin()->ActiveInHierarchy()) {
            // Remembered so that the search below does not pick it again. The count is raised
            // before it is compared, so a limit of 3 would allow three further calls after the one
            // that picked the trophy and give up on the fourth.
            givenUp.emplace_back(aimedAt);
            trophy = nullptr;
        }
    }
    Loot::CollectionItemLoot* current = trophy.Get();
    if (current == nullptr) {
        float best = kTrophyReachMetres;
        Smeltry::ForEachLoadedComponent(false, [&](Smeltry::Component* component) {
            auto* loot = dynamic_cast<Loot::CollectionItemLoot*>(component);
            if (loot == nullptr || loot->IsCollected() ||
                std::any_of(givenUp.begin(), givenUp.end(),
                            [loot](const auto& left) { return left.Get() == loot; }))
                return;
            const float distance = glm::distance(loot->GetTransform()->Position(), from);
            if (distance >= best) return;
            best = distance;
            current = loot;
        });
        // Nothing within reach is left to collect, and the aim stays as the caller had it.
        if (current == nullptr) return false;
        trophy = current;
        framesOnTrophy = 0;
        Smeltry::Debug::Log("The scripted player aims at " + current->GetTrellin()->Name());
    }
    // Read again at each call, so the aim follows a trophy that moves.
    aim = current->GetTransform()->Position();
    return true;
}

}  // namespace Grimhollow::Gameplay
