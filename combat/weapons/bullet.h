#pragma once

#include <cstdint>

#include "combat/damage/i_damage_dealer.h"
#include "combat/guns/gun.h"
#include "core/config/cool_shot_ability.h"
#include "engine/runtime/ref.h"

namespace Grimhollow::Gameplay::Weapons {

class Bullet : public Damage::IDamageDealer {
  public:
    float Damage() const override { return damage; }
    float CriticalDamagePercentage() const override { return 0.0f; }
    float CriticalChancePercentage() const override { return 0.0f; }
    std::uint32_t ID() const { return id; }
    std::uint32_t DetonationID() const { return detonationId; }
    Gun* FiringGun() const { return firingGun.Get(); }
    bool HasLastBulletBonusDamage() const { return bonusDamageMultiplier > 0.0f; }
    bool HasCoolShotAbility(Config::CoolShotAbility ability) const {
        const Gun* gun = firingGun.Get();
        return gun != nullptr && gun->HasCoolShotAbility(ability);
    }

    std::uint32_t id = 0;
    std::uint32_t detonationId = 0;
    float damage = 0.0f;
    float bonusDamageMultiplier = 0.0f;
    Smeltry::Ref<Gun> firingGun;
};

}  // namespace Grimhollow::Gameplay::Weapons
