/*
 * Turns critical hits on the zombie into a temporary speed change on its motor. Start reaches the
 * health through the rig and its logic and listens for damage; if a link is missing, nothing is
 * heard and the zombie is never slowed.
 */
#include "combat/enemies/special/zombie_slow_behaviour.h"

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieSlowBehaviour::Describe(Smeltry::TypeBuilder<ZombieSlowBehaviour>& t) {
    t.Field("zombieMotor", &ZombieSlowBehaviour::zombieMotor);
    t.Field("slowAmount", &ZombieSlowBehaviour::slowAmount);
    t.Field("decayDuration", &ZombieSlowBehaviour::decayDuration);
}

void ZombieSlowBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
}

void ZombieSlowBehaviour::Start() {
    ZombieRig* rig = zombieRig.Get();
    ZombieLogic* logic = rig != nullptr ? rig->Logic() : nullptr;
    // The zombie's own health, heard for as long as both live.
    if (ZombieHealth* health = logic != nullptr ? logic->Health() : nullptr)
        health->OnDamaged.Add(this, &ZombieSlowBehaviour::HandleDamaged);
}

void ZombieSlowBehaviour::HandleDamaged(const Damage::ZombieDamageInfo& info) {
    if (!info.DamageInfo.IsCriticalHit) return;
    // Passing the last key back in, and storing the one returned, keeps successive hits on one
    // modifier; the initial -1 stands for none yet.
    if (ZombieMotor* motor = zombieMotor.Get())
        slowIndex = motor->AddSpeedModifier(slowIndex, slowAmount, decayDuration);
}

}  // namespace Grimhollow::Gameplay::Enemies
