#pragma once

#include <cstdint>

#include "combat/damage/i_damage_dealer.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Grimhollow::Gameplay::Weapons {

class Bullet : public Smeltry::Cogwork, public Damage::IDamageDealer {
    SMELTRY_TYPE(Bullet, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<Bullet>&) {}

    float Damage() const override { return 0.0f; }
    float CriticalDamagePercentage() const override { return 0.0f; }
    float CriticalChancePercentage() const override { return 0.0f; }

    std::uint32_t DetonationID() const { return detonationId; }
    void SetDetonationID(std::uint32_t value) { detonationId = value; }

  private:
    std::uint32_t detonationId = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
