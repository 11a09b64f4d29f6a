#include "combat/enemies/zombie_health.h"

#include "combat/enemies/zombie_rig.h"
#include "mission/session/i_loadout_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieHealth::Describe(Smeltry::TypeBuilder<ZombieHealth>& t) {
    t.Inject("coolShotService", &ZombieHealth::coolShotService);
    t.Inject("loadoutService", &ZombieHealth::loadoutService);
    t.Field("maxHealth", &ZombieHealth::maxHealth);
    t.Field("hardModeNonCriticalDamageMultiplier", &ZombieHealth::hardModeNonCriticalDamageMultiplier);
    t.Field("healthPools", &ZombieHealth::healthPools);
}

float ZombieHealth::CurrentHealth() const {
    const Enemies::ZombieRig* rig = zombieRig.Get();
    return rig != nullptr ? rig->Data().CurrentHealth() : 0.0f;
}

void ZombieHealth::Initialize(Enemies::ZombieRig* rig) {
    zombieRig = rig;
    if (rig != nullptr) rig->Data().SetCurrentHealth(maxHealth);
}

const Damage::BodyPart* ZombieHealth::FindBodyPart(Damage::BodyPartType type) const {
    for (const Damage::HealthPool& pool : healthPools) {
        for (const Damage::BodyPart& part : pool.BodyParts()) {
            if (part.BodyPartType() == type) return &part;
        }
    }
    return nullptr;
}

void ZombieHealth::ForceKill() {
    Enemies::ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    Damage::ZombieDamageInfo info(FindBodyPart(Damage::BodyPartType::Torso), false, glm::vec3(0.0f));
    const float healthBefore = rig->Data().CurrentHealth();
    rig->Data().SetCurrentHealth(0.0f);
    OnHealthPoolDepleted.Invoke(info);
    if (healthBefore > 0.0f) OnKilled.Invoke(info);
}

}  // namespace Grimhollow::Gameplay::Enemies
