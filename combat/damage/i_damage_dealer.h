#pragma once

namespace Grimhollow::Gameplay::Damage {

// Whatever deals damage to a zombie: a bullet, a blast, a crawling zombie bleeding out.
class IDamageDealer {
  public:
    virtual ~IDamageDealer() = default;
    // Before the taker's multiplier.
    virtual float Damage() const = 0;
    // Percent of the base damage a critical hit deals (200 doubles it).
    virtual float CriticalDamagePercentage() const = 0;
    // The dealer's share of the critical chance, percent.
    virtual float CriticalChancePercentage() const = 0;
};

}  // namespace Grimhollow::Gameplay::Damage
