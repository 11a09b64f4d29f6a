#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "combat/damage/i_damage_dealer.h"

namespace Grimhollow::Gameplay::Weapons {

// A flying bullet, the dealer of its hits.
class Bullet : public Damage::IDamageDealer {
  public:
    float Damage() const override { return damage; }
    float CriticalDamagePercentage() const override { return criticalDamagePercentage; }
    float CriticalChancePercentage() const override { return criticalChancePercentage; }
    std::uint32_t BulletID() const { return bulletId; }
    // Shared by the pellets of one shell.
    std::uint32_t DetonationID() const { return detonationId; }
    const glm::vec3& Direction() const { return direction; }

    float damage = 0.0f;
    float criticalDamagePercentage = 0.0f;
    float criticalChancePercentage = 0.0f;
    std::uint32_t bulletId = 0;
    std::uint32_t detonationId = 0;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace Grimhollow::Gameplay::Weapons
