#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "combat/damage/i_damage_dealer.h"
#include "engine/object/ref.h"

namespace Smeltry {
class Collider;
}

namespace Grimhollow::Gameplay::Damage {

class ExplosionBehaviour;

// One blast as one collider it caught receives it: the blast's numbers and centre, and the damage
// that falls off from the inner radius to the outer, computed on its first read. Never critical.
class ExplosionImpactInfo final : public IDamageDealer {
  public:
    // The first read also fills ExplosionDirection, from the collider's centre towards the blast.
    float Damage() const override;
    float CriticalDamagePercentage() const override { return 0.0f; }
    float CriticalChancePercentage() const override { return 0.0f; }
    const glm::vec3& ExplosionDirection() const { return explosionDirection; }

    float InnerRadius = 2.0f;
    float OuterRadius = 5.0f;
    float MaxDamage = 100.0f;
    float MinDamage = 50.0f;
    float UpwardsModifier = 3.0f;
    float Force = 12.0f;
    glm::vec3 ExplosionPosition{0.0f};
    Smeltry::Ref<Smeltry::Collider> HitCollider;
    Smeltry::Ref<Damage::ExplosionBehaviour> ExplosionBehaviour;

  private:
    mutable glm::vec3 explosionDirection{0.0f};
    mutable std::optional<float> calculatedDamage;
};

}  // namespace Grimhollow::Gameplay::Damage
