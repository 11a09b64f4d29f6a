/*
 * Checks the damage calculation against a table of dealers and takers with fixed numbers. Each row
 * gives the two multipliers and the raw damage, dealt damage and flags that must come out. Every
 * row is rolled repeatedly from a fixed random seed, and a default record is checked last for the
 * hit that was never computed.
 */
#include "combat/damage/damage_calculator.h"

#include <gtest/gtest.h>

#include "combat/damage/i_damage_dealer.h"
#include "combat/damage/i_damageable.h"
#include "engine/math/random.h"

namespace Grimhollow::Gameplay::Damage {
namespace {

// Answers the calculator with the three numbers it was built with, so a row of the table can state
// a dealer in place.
struct Dealer final : IDamageDealer {
    Dealer(float damage, float criticalDamage, float chance)
        : damage(damage), criticalDamage(criticalDamage), chance(chance) {}
    float Damage() const override { return damage; }
    float CriticalDamagePercentage() const override { return criticalDamage; }
    float CriticalChancePercentage() const override { return chance; }
    float damage, criticalDamage, chance;
};

struct Taker final : IDamageable {
    Taker(float multiplier, float chance, float extra)
        : multiplier(multiplier), chance(chance), extra(extra) {}
    float DamageTakenMultiplier() const override { return multiplier; }
    float CriticalChancePercentage() const override { return chance; }
    float ExtraCriticalDamagePercentage() const override { return extra; }
    float multiplier, chance, extra;
};

TEST(DamageCalculatorTest, ACriticalReplacesTheBaseAndTheNonCriticalMultiplierNeverTouchesIt) {
    struct Case {
        const char* what;
        Dealer dealer;
        Taker taker;
        float nonCritical;
        float final;
        float raw;
        float dealt;
        bool critical;
        bool minor;
    };
    // The raw figure comes before the final multiplier and the dealt one after it. In the row with
    // a critical below the base, the base is 10 * 2 = 20 and the critical 20 * 80 * 0.01 = 16,
    // which shows that a critical replaces the base and is not added to it.
    const Case cases[] = {
        {"no chance at all", {10, 200, 0}, {1, 0, 0}, 0.5f, 1.0f, 5.0f, 5.0f, false, false},
        {"chances summing to 100, hard mode",
         {10, 150, 60},
         {1, 40, 0},
         0.5f,
         1.0f,
         15.0f,
         15.0f,
         true,
         false},
        {"critical and minor", {10, 200, 100}, {1, 0, 0}, 1.0f, 0.5f, 20.0f, 10.0f, true, true},
        {"a critical below the base", {10, 80, 100}, {2, 0, 0}, 1.0f, 1.0f, 16.0f, 16.0f, true, false},
        {"the taker's extra adds", {10, 100, 0}, {1, 100, 50}, 1.0f, 1.0f, 15.0f, 15.0f, true, false},
        {"a final multiplier above 1", {10, 200, 0}, {1, 0, 0}, 1.0f, 1.5f, 10.0f, 15.0f, false, false},
        // Mend: a dealer whose criticals deal nothing (a bleed-out) used to deal nothing on a lucky
        // roll; it is never critical.
        {"no critical damage", {10, 0, 100}, {1, 100, 0}, 0.5f, 1.0f, 5.0f, 5.0f, false, false},
    };
    // A fixed seed makes every run draw the same rolls, so a failure can be repeated.
    Smeltry::Random::InitState(7);
    for (const Case& c : cases) {
        // The chances in a row add up to 0 or to at least 100, so the outcome must hold over all
        // 20 draws and not hang on a single one.
        for (int roll = 0; roll < 20; ++roll) {
            const DamageInfo info =
                DamageCalculator::CalculateDamage(c.dealer, c.taker, c.nonCritical, c.final);
            ASSERT_FLOAT_EQ(info.RawDamage, c.raw) << c.what;
            ASSERT_FLOAT_EQ(info.DamageDealt, c.dealt) << c.what;
            ASSERT_EQ(info.IsCriticalHit, c.critical) << c.what;
            // A hit is minor when less is dealt than the raw damage: 20 cut to 10 is, 10 raised to
            // 15 is not.
            ASSERT_EQ(info.IsMinorHit, c.minor) << c.what;
        }
    }
    const DamageInfo dodged;
    EXPECT_EQ(dodged.RawDamage, 0.0f);
    EXPECT_FALSE(dodged.IsCriticalHit || dodged.IsMinorHit);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Damage
