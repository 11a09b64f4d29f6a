#include "combat/enemies/zombie_logic.h"

#include "combat/enemies/zombie_health.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieLogic::Describe(Smeltry::TypeBuilder<ZombieLogic>& t) {
    t.Field("zombieType", &ZombieLogic::zombieType);
    t.Field("health", &ZombieLogic::health);
    t.Field("requiresKillBeforeAdvance", &ZombieLogic::requiresKillBeforeAdvance);
    t.Field("defaultRimPower", &ZombieLogic::defaultRimPower);
    t.Field("defaultRimColor", &ZombieLogic::defaultRimColor);
}

void ZombieLogic::AttachToRig(ZombieRig* rig) {
    if (ZombieHealth* zombieHealth = health.Get()) zombieHealth->Initialize(rig);
}

}  // namespace Grimhollow::Gameplay::Enemies
