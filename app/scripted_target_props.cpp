/*
 * Chooses a barrel, a standee or a piece of loot for the scripted player to shoot. The zombies are
 * looked at first: a swinging one ends the search, and a standing one rules out loot. Then every
 * loaded component the engine hands over is visited, and each suitable prop is offered to a
 * running best choice that keeps the lowest rank and, within it, the nearest. A ray cast along the
 * shot has the last word on each offer, so a prop behind cover is never chosen. Only the identity
 * of the last choice outlives a call, and it affects nothing but the log.
 */
#include "app/scripted_target_props.h"

#include <glm/geometric.hpp>

#include "combat/damage/explosion_behaviour.h"
#include "combat/damage/explosion_trigger.h"
#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "combat/enemies/zombie_attack_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/targets/css_trigger_shooting_target.h"
#include "core/config/layer_masks.h"
#include "engine/object/debug.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/loot/abstract_loot_node.h"
#include "mission/loot/loot_nodes.h"

namespace Grimhollow::Gameplay {

namespace {

// Farther off than this a prop is not worth a round.
constexpr float kPropSightMetres = 30.0f;
// The gun keeps this much more than the blast's reach between itself and the barrel.
constexpr float kBlastMarginMetres = 1.0f;
// The least number of standing zombies inside the blast for a barrel to be offered.
constexpr int kWalkersWorthABarrel = 2;

// The prop chosen last, by id, so each new choice is logged once.
Smeltry::InstanceId lastPropMark;

// A rig without a health component counts as not standing, so it neither holds back loot nor adds
// to a barrel's count.
bool PropZombieStands(Enemies::ZombieRig* rig) {
    if (rig == nullptr || !rig->GetTrellin()->ActiveInHierarchy()) return false;
    const auto* health = rig->GetTrellin()->GetComponentInChildren<Enemies::ZombieHealth>(true);
    return health != nullptr && health->CurrentHealth() > 0.0f;
}

// The rig is followed without a null test, so call this only after the standing test has passed.
bool PropZombieSwings(Enemies::ZombieRig* rig) {
    const auto* attack = rig->GetTrellin()->GetComponentInChildren<Enemies::ZombieAttackBehaviour>(true);
    return attack != nullptr && attack->IsAttacking();
}

// The middle of the prop's collider, or its object's place without one.
glm::vec3 PropCentre(const Smeltry::Trellin& prop) {
    const auto* collider = prop.GetComponent<Smeltry::Collider>();
    return collider != nullptr && collider->Enabled() ? collider->bounds().center
                                                      : prop.GetTransform()->Position();
}

bool PropInSight(const Smeltry::Trellin& prop, const glm::vec3& from, const glm::vec3& point) {
    return ScriptedRoundMeetsFirst(*prop.GetTransform(), from, point, kPropSightMetres);
}

// Loot that landing never collects: a collectible, or a pickup held still where it was placed.
bool PropOnlyAShotCollects(const Loot::AbstractLootNode& loot) {
    if (dynamic_cast<const Loot::CollectionItemLoot*>(&loot) != nullptr) return true;
    const Smeltry::Rigidbody* body = loot.body.Get();
    // Loot without a body is treated like loot with a kinematic one: neither will fall and land. A
    // pickup whose body still moves freely is left alone.
    return body == nullptr || body->isKinematic();
}

// The best prop so far, together with the conditions offers are judged by. Set the conditions
// before the first visit, since earlier offers are not judged again.
struct PropChoice {
    std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies;
    glm::vec3 from{0.0f};
    bool lootAllowed = false;
    // A boss's level keeps its standees for the moments of his fight.
    bool standeesAllowed = true;
    // By rank: 0 a barrel, 1 a standee, 2 loot; the nearest of a rank.
    int rank = 3;
    // The starting value is never compared: rank 3 is worse than any offered rank, so the first
    // prop in sight is taken whatever its distance.
    float distance = 0.0f;
    Smeltry::Trellin* prop = nullptr;
    glm::vec3 point{0.0f};

    void Offer(int offeredRank, Smeltry::Trellin& offered, const glm::vec3& at) {
        const float away = glm::distance(at, from);
        // With a standee held at 12 metres, loot at 3 metres is refused for its rank and another
        // standee at 12 for not being nearer, while a barrel at 20 metres goes on to the sight
        // test.
        if (offeredRank > rank || (offeredRank == rank && away >= distance)) return;
        // The ray is cast only for an offer that would win, and before anything is stored, so a
        // hidden prop cannot displace a visible one.
        if (!PropInSight(offered, from, at)) return;
        rank = offeredRank;
        distance = away;
        prop = &offered;
        point = at;
    }

    void Visit(Smeltry::Component* component) {
        if (auto* trigger = dynamic_cast<Damage::ExplosionTrigger*>(component)) {
            const auto* blast = trigger->GetTrellin()->GetComponent<Damage::ExplosionBehaviour>();
            if (!trigger->Enabled() || trigger->Exploded() || blast == nullptr) return;
            const glm::vec3 centre = PropCentre(*trigger->GetTrellin());
            // With a blast radius of 5 metres the gun must be more than 6 metres from the barrel's
            // centre; at exactly 6 the barrel is refused.
            if (glm::distance(centre, from) <= blast->outerRadius + kBlastMarginMetres) return;
            int caught = 0;
            for (const auto& zombie : zombies) {
                Enemies::ZombieRig* rig = zombie.Get();
                // The standing test also screens out null rigs before their position is read. A
                // zombie exactly on the edge of the blast counts as caught.
                if (PropZombieStands(rig) &&
                    glm::distance(rig->GetTransform()->Position(), trigger->GetTransform()->Position()) <=
                        blast->outerRadius)
                    ++caught;
            }
            if (caught >= kWalkersWorthABarrel) Offer(0, *trigger->GetTrellin(), centre);
            return;
        }
        if (auto* standee = dynamic_cast<Targets::CssTriggerShootingTarget*>(component)) {
            if (standeesAllowed && standee->Enabled() && !standee->HasBeenHit())
                Offer(1, *standee->GetTrellin(), PropCentre(*standee->GetTrellin()));
            return;
        }
        if (auto* loot = dynamic_cast<Loot::AbstractLootNode*>(component)) {
            if (lootAllowed && loot->Enabled() && !loot->IsCollected() && PropOnlyAShotCollects(*loot))
                Offer(2, *loot->GetTrellin(), loot->GetTransform()->Position());
        }
    }
};

}  // namespace

bool ScriptedRoundMeetsFirst(const Smeltry::Transform& target, const glm::vec3& from, const glm::vec3& point,
                             float reach) {
    const glm::vec3 line = point - from;
    const float distance = glm::length(line);
    // The lower bound keeps the division below from running on a line of almost no length, which
    // has no usable direction.
    if (distance < 1e-4f || distance > reach) return false;
    Smeltry::RaycastHit hit;
    // The ray runs half a metre past the point, so a surface slightly behind it still counts: a
    // point 10 metres away is tested over 10.5. Trigger colliders on the bullet layers stop the
    // ray too.
    if (!Smeltry::Physics::Raycast(from, line / distance, hit, distance + 0.5f,
                                   Config::LayerMasks::BulletLayer().value,
                                   Smeltry::QueryTriggerInteraction::Collide))
        return false;
    const Smeltry::Collider* collider = hit.collider();
    return collider != nullptr && collider->GetTransform()->IsChildOf(&target);
}

bool ChooseScriptedPropMark(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies, const glm::vec3& from,
                            glm::vec3& mark) {
    bool standing = false;
    for (const auto& zombie : zombies) {
        Enemies::ZombieRig* rig = zombie.Get();
        if (!PropZombieStands(rig)) continue;
        // A swing ends the search at once, whatever the zombies before it were doing; the mark has
        // not been written yet.
        if (PropZombieSwings(rig)) return false;
        standing = true;
    }
    PropChoice choice;
    choice.zombies = zombies;
    choice.from = from;
    choice.lootAllowed = !standing;
    choice.standeesAllowed = Smeltry::FindObjectOfType<Enemies::ZombieBossBehaviour>(true) == nullptr;
    PropChoice* visiting = &choice;
    Smeltry::ForEachLoadedComponent(
        false, [visiting](Smeltry::Component* component) { visiting->Visit(component); });
    if (choice.prop == nullptr) return false;
    // Only a change of prop is logged: shooting at A, A, B and then A gives three lines.
    if (choice.prop->GetInstanceID() != lastPropMark) {
        lastPropMark = choice.prop->GetInstanceID();
        Smeltry::Debug::Log("The scripted player shoots at " + choice.prop->Name());
    }
    mark = choice.point;
    return true;
}

}  // namespace Grimhollow::Gameplay
