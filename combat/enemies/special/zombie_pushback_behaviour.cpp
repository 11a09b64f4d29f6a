/*
 * Plays a stagger animation on a zombie, either on request or in answer to its own damage events.
 * Awake finds the rig, and Start goes through it to the zombie's health, so that order matters.
 * HandleDamaged filters the hits and passes the ones that count to RequestPushBack.
 */
#include "combat/enemies/special/zombie_pushback_behaviour.h"

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/weapons/bullet.h"
#include "core/config/cool_shot_ability.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombiePushbackBehaviour::Describe(Smeltry::TypeBuilder<ZombiePushbackBehaviour>& t) {
    t.Field("layer", &ZombiePushbackBehaviour::layer);
    t.Field("animationType", &ZombiePushbackBehaviour::animationType);
}

void ZombiePushbackBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
}

void ZombiePushbackBehaviour::Start() {
    ZombieRig* rig = zombieRig.Get();
    ZombieLogic* logic = rig != nullptr ? rig->Logic() : nullptr;
    // The zombie's own health, heard for as long as both live.
    if (ZombieHealth* health = logic != nullptr ? logic->Health() : nullptr)
        health->OnDamaged.Add(this, &ZombiePushbackBehaviour::HandleDamaged);
}

// Applies no conditions of its own: the filters in HandleDamaged do not hold for outside callers.
void ZombiePushbackBehaviour::RequestPushBack() {
    if (ZombieRig* rig = zombieRig.Get()) rig->PlayAnimation(layer, animationType);
}

void ZombiePushbackBehaviour::HandleDamaged(const Damage::ZombieDamageInfo& info) {
    if (!info.WasBodyPartAliveOnImpact || !info.DamageInfo.IsCriticalHit) return;
    // Only the shotgun's rounds carry the weight to throw a zombie back.
    const Weapons::Bullet* bullet = info.Bullet;
    // Damage can come without a bullet, and such a hit never pushes back, even when critical.
    if (bullet == nullptr || !bullet->HasCoolShotAbility(Config::CoolShotAbility::Shattered)) return;
    RequestPushBack();
}

}  // namespace Grimhollow::Gameplay::Enemies
