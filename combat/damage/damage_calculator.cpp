/*
 * Works out one hit's damage from a dealer and a taker. CalculateDamage picks either the critical
 * amount or the base amount with its multiplier, then scales that raw figure into the damage dealt
 * and returns both. Nothing is kept between calls, but a roll advances the engine's shared random
 * generator.
 */
#include "combat/damage/damage_calculator.h"

#include "combat/damage/i_damage_dealer.h"
#include "combat/damage/i_damageable.h"
#include "engine/math/random.h"

namespace Grimhollow::Gameplay::Damage {

DamageInfo DamageCalculator::CalculateDamage(const IDamageDealer& dealer, const IDamageable& taker,
                                             float nonCriticalDamageMultiplier, float finalDamageMultiplier) {
    // A dealer without critical damage (a bleed-out) would turn a lucky roll into no damage at all.
    const bool critical = dealer.CriticalDamagePercentage() > 0.0f && IsNextDamageCritical(dealer, taker);
    // With damage 10, a critical percentage of 150 and no extra, a critical gives 10 * 150 * 0.01
    // = 15, while an ordinary hit at a multiplier of 0.5 gives 5.
    const float damage = critical ? CalculateCriticalDamage(dealer, taker)
                                  : CalculateBaseDamage(dealer, taker) * nonCriticalDamageMultiplier;
    return DamageInfo(damage, damage * finalDamageMultiplier, critical);
}

bool DamageCalculator::IsNextDamageCritical(const IDamageDealer& dealer, const IDamageable& taker) {
    const float roll = Smeltry::Random::value();
    // The two chances add up as percentages: 60 and 40 make 100, which no roll in 0..1 can exceed.
    return taker.CriticalChancePercentage() + dealer.CriticalChancePercentage() >= roll * 100.0f;
}

float DamageCalculator::CalculateBaseDamage(const IDamageDealer& dealer, const IDamageable& taker) {
    return dealer.Damage() * taker.DamageTakenMultiplier();
}

float DamageCalculator::CalculateCriticalDamage(const IDamageDealer& dealer, const IDamageable& taker) {
    return CalculateBaseDamage(dealer, taker) *
           (dealer.CriticalDamagePercentage() + taker.ExtraCriticalDamagePercentage()) * 0.01f;
}

}  // namespace Grimhollow::Gameplay::Damage
