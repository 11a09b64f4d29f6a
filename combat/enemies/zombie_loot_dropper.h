#pragma once

#include "combat/damage/zombie_damage_info.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay {
class LootService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;

// A zombie may drop currency where its head was when it dies.
class ZombieLootDropper final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieLootDropper, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieLootDropper>& t);

    // 0..1; the loot service doubles it under the loot perk.
    float currencyDropChance = 0.3f;

  protected:
    void Awake() override;

  private:
    void HandleKilled(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<LootService> lootService;
    Smeltry::Ref<ZombieHealth> health;
    Smeltry::Ref<Smeltry::Transform> lootSpawnTargetTransform;
    // The zombie's kill, heard once.
    Smeltry::Subscriptions killSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
