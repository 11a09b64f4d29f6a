/*
 * Carries a damage figure and two critical hit percentages as one small value, filled from content
 * through Describe or directly by the constructor. A default-made one is all zeros, and there are
 * no setters.
 */
#pragma once

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

// A gun level's damage figures: every round the gun fires reads them when its bullet hits.
class GunStats {
    SMELTRY_TYPE(GunStats, void)

  public:
    GunStats() = default;
    GunStats(float damage, float criticalDamagePercentage, float criticalChancePercentage)
        : damage(damage),
          criticalDamagePercentage(criticalDamagePercentage),
          criticalChancePercentage(criticalChancePercentage) {}

    float Damage() const { return damage; }
    float CriticalDamagePercentage() const { return criticalDamagePercentage; }
    float CriticalChancePercentage() const { return criticalChancePercentage; }

    static void Describe(Smeltry::TypeBuilder<GunStats>& t) {
        // The lower bound belongs to the described field only: the constructor checks nothing, so
        // GunStats(-5, 0, 0) keeps its -5. The two percentages carry no bound.
        t.Field("damage", &GunStats::damage).Min(0);
        t.Field("criticalDamagePercentage", &GunStats::criticalDamagePercentage);
        t.Field("criticalChancePercentage", &GunStats::criticalChancePercentage);
    }

  private:
    float damage = 0.0f;
    float criticalDamagePercentage = 0.0f;
    float criticalChancePercentage = 0.0f;
};

}  // namespace Grimhollow::Config
