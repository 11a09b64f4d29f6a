/*
 * Puts one zombie into play in a fixed order: set active, registered with the combat service when
 * there is one, then activated. Its kill event is then hooked to the caller's callback, with the
 * owner passed along to the event.
 */
#include "story/tutorial/tutorial_zombie.h"

#include <vector>

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "mission/flow/combat_service.h"

namespace Grimhollow::Tutorial {

Smeltry::Subscription SpawnTutorialZombie(Gameplay::Enemies::ZombieRig* zombie,
                                          Gameplay::CombatService* combat, const Smeltry::Object* owner,
                                          std::function<void()> killed) {
    if (zombie == nullptr) return {};
    zombie->SetActive();
    if (combat != nullptr) {
        const std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>> alone{Smeltry::Ref(zombie)};
        combat->RegisterForCombat(alone);
    }
    zombie->Activate();
    Gameplay::Enemies::ZombieLogic* logic = zombie->Logic();
    Gameplay::Enemies::ZombieHealth* health = logic != nullptr ? logic->Health() : nullptr;
    // By this point the zombie is already active, so lacking logic or health costs only the death
    // callback.
    if (health == nullptr) return {};
    return health->OnKilled.Add(
        owner, [killed = std::move(killed)](const Gameplay::Damage::ZombieDamageInfo&) { killed(); });
}

}  // namespace Grimhollow::Tutorial
