/*
 * What a hit's damage is calculated from on the dealing side; a bullet is one such dealer.
 */
#pragma once

namespace Grimhollow::Gameplay::Damage {

class IDamageDealer {
  public:
    virtual ~IDamageDealer() = default;
    virtual float Damage() const = 0;
    virtual float CriticalDamagePercentage() const = 0;
    virtual float CriticalChancePercentage() const = 0;
};

}  // namespace Grimhollow::Gameplay::Damage
