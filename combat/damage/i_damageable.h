#pragma once

namespace Grimhollow::Gameplay::Damage {

// What takes damage: a zombie's body part.
class IDamageable {
  public:
    virtual ~IDamageable() = default;
    virtual float DamageTakenMultiplier() const = 0;
    // The taker's share of the critical chance, percent.
    virtual float CriticalChancePercentage() const = 0;
    // Added to the dealer's critical damage percentage.
    virtual float ExtraCriticalDamagePercentage() const = 0;
};

}  // namespace Grimhollow::Gameplay::Damage
