/*
 * Turns hits on a group of body parts into pool damage and core damage. Initialize listens to the
 * parts, so a bullet hit on one of them runs TakeDamage. Outside a dodge, TakeDamage writes its
 * result into the shared record before raising events, so listeners read the finished numbers.
 */
#include "combat/damage/health_pool.h"

#include <algorithm>

#include "combat/damage/damage_calculator.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"

namespace Grimhollow::Gameplay::Damage {

void HealthPool::Initialize(Enemies::ZombieRig* rig) {
    zombieRig = rig;
    // Dropping the old subscriptions first keeps a second call from hearing each hit twice.
    partHits.clear();
    const Enemies::ZombieVisual* visual = rig != nullptr ? rig->Visual() : nullptr;
    if (visual != nullptr) {
        for (BodyPart& part : bodyParts) {
            auto targets = visual->BulletTargetLookUp().find(part.BodyPartType());
            if (targets == visual->BulletTargetLookUp().end()) continue;
            part.RegisterBulletTargets(targets->second, rig);
            partHits.push_back(part.OnBulletHit.Add(this, &HealthPool::TakeDamage));
        }
    }
    currentHealth = startingHealth;
}

void HealthPool::SetHealth(float coreHealth, bool calculateTransferRate) {
    // With a rate of 0.5, a core health of 50 gives a pool of 100.
    currentHealth = calculateTransferRate ? coreHealth / baseDamageTransferRate : coreHealth;
}

void HealthPool::TakeDamage(ZombieDamageInfo& info) {
    const Enemies::ZombieRig* rig = zombieRig.Get();
    const bool dodging = rig != nullptr && rig->Data().IsDodging;
    // A dodged hit is still announced, but drains nothing and leaves the record's damage as it
    // came.
    if (dodging) {
        info.WasBodyPartAliveOnImpact = currentHealth > 0.0f;
        OnDamaged.Invoke(info);
        return;
    }
    DamageInfo damage;
    if (info.DamageSource != nullptr && info.BodyPart != nullptr) {
        // The rate is read before the drain, so the hit that empties the pool still passes damage
        // at the base rate.
        damage = DamageCalculator::CalculateDamage(*info.DamageSource, *info.BodyPart,
                                                   nonCriticalDamageMultiplier, DamageTransferRate());
    }
    // One bullet into a downed zombie's live pool drains it and deals its whole core worth.
    if (info.IsBulletDamage && rig != nullptr && rig->Data().IsDowned()) {
        const float all = currentHealth / baseDamageTransferRate;
        damage = DamageInfo(all, all, false);
    }
    info.DamageInfo = damage;
    const bool alive = currentHealth > 0.0f;
    info.WasBodyPartAliveOnImpact = alive;
    // Capped at what is left: 30 damage on 20 health leaves 0, not -10.
    currentHealth -= std::min(damage.RawDamage, currentHealth);
    // `alive` dates from before the drain, so later hits on an empty pool raise OnDamaged alone.
    if (currentHealth <= 0.0f && alive) {
        if (isFetalOnDepleted) info.IsKillingBlow = true;
        OnDamaged.Invoke(info);
        OnDepleted.Invoke(info);
        return;
    }
    OnDamaged.Invoke(info);
}

}  // namespace Grimhollow::Gameplay::Damage
