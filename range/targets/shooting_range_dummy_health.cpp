/*
 * Takes hits off a dummy's pool and tells listeners of them, the damage before the kill.
 */
#include "range/targets/shooting_range_dummy_health.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::ShootingRange {

void ShootingRangeDummyHealth::Describe(Smeltry::TypeBuilder<ShootingRangeDummyHealth>& t) {
    t.Field("maxHealth", &ShootingRangeDummyHealth::maxHealth);
}

void ShootingRangeDummyHealth::TakeDamage(const Gameplay::Damage::DamageInfo& damage) {
    // Lowered before either event, so listeners read the new value. There is no clamp: 150 off 100
    // leaves -50.
    currentHealth -= damage.DamageDealt;
    OnDamaged.Invoke(damage);
    if (currentHealth <= 0.0f) OnKilled.Invoke(damage);
}

}  // namespace Grimhollow::ShootingRange
