#pragma once

#include "combat/enemies/zombie_type.h"
#include "engine/math/color.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieRig;

// A zombie variant under its rig: its class, its health and whether it holds the player at the
// node until it dies. The variant's visuals, path and AI map join it with the weapons room.
class ZombieLogic : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieLogic, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieLogic>& t);

    Enemies::ZombieType ZombieType() const { return zombieType; }
    ZombieHealth* Health() const { return health.Get(); }
    bool RequiresKillBeforeAdvance() const { return requiresKillBeforeAdvance; }
    float DefaultRimPower() const { return defaultRimPower; }
    const Smeltry::Color& DefaultRimColor() const { return defaultRimColor; }

    // Gives the health model its rig, once, before the zombie is first brought into play.
    void AttachToRig(ZombieRig* rig);

    Enemies::ZombieType zombieType = Enemies::ZombieType::Normal;
    Smeltry::Ref<ZombieHealth> health;
    bool requiresKillBeforeAdvance = true;
    float defaultRimPower = 0.0f;
    Smeltry::Color defaultRimColor;
};

}  // namespace Grimhollow::Gameplay::Enemies
