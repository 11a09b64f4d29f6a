/*
 * Keeps a dummy's current health apart from its maximum and reports hits through two events, so
 * displays can follow it without polling.
 */
#pragma once

#include "combat/damage/damage_info.h"
#include "engine/event/event.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::ShootingRange {

// A practice dummy's health pool.
class ShootingRangeDummyHealth : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeDummyHealth, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeDummyHealth>& t);

    // Refills the pool without raising an event, so a listener keeps what it last showed until the
    // next hit.
    void Init() { currentHealth = maxHealth; }
    void TakeDamage(const Gameplay::Damage::DamageInfo& damage);
    float MaxHealth() const { return maxHealth; }
    float CurrentHealth() const { return currentHealth; }

    Smeltry::Event<const Gameplay::Damage::DamageInfo&> OnDamaged;
    // Every hit that leaves the pool at or below 0.
    Smeltry::Event<const Gameplay::Damage::DamageInfo&> OnKilled;

    float maxHealth = 100.0f;

  protected:
    // Fills from maxHealth, which may have been changed from its default of 100.
    void Awake() override { Init(); }

  private:
    float currentHealth = 100.0f;
};

}  // namespace Grimhollow::ShootingRange
