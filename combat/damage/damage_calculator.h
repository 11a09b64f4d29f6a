#pragma once

#include "combat/damage/damage_info.h"

namespace Grimhollow::Gameplay::Damage {

class IDamageDealer;
class IDamageable;

// Turns a dealer and a taker into a hit's damage: a critical roll against both chances, then the
// critical percentages in place of the base, or the non-critical multiplier.
class DamageCalculator {
  public:
    DamageCalculator() = delete;

    // `finalDamageMultiplier` turns the raw damage into what reaches the core (the pool's transfer
    // rate). A dealer whose critical hits deal nothing is never critical.
    static DamageInfo CalculateDamage(const IDamageDealer& dealer, const IDamageable& taker,
                                      float nonCriticalDamageMultiplier, float finalDamageMultiplier);
    // Draws one random number in 0..1, both ends included.
    static bool IsNextDamageCritical(const IDamageDealer& dealer, const IDamageable& taker);
    static float CalculateBaseDamage(const IDamageDealer& dealer, const IDamageable& taker);
    static float CalculateCriticalDamage(const IDamageDealer& dealer, const IDamageable& taker);
};

}  // namespace Grimhollow::Gameplay::Damage
