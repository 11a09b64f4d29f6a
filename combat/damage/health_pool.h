#pragma once

#include <vector>

#include "combat/damage/body_part.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay::Damage {

class ZombieDamageInfo;

// The health one or more body parts share. Hits wear it down and pass a share of their damage to
// the zombie's core: half while the pool has health, all of it once it is empty.
class HealthPool {
    SMELTRY_TYPE(HealthPool, void)

  public:
    static constexpr const char* DISPLAY_TEXT = "CRITICAL";

    static void Describe(Smeltry::TypeBuilder<HealthPool>& t) {
        t.Field("startingHealth", &HealthPool::startingHealth).Min(0);
        t.Field("baseDamageTransferRate", &HealthPool::baseDamageTransferRate);
        t.Field("depletedDamageTransferRate", &HealthPool::depletedDamageTransferRate);
        t.Field("isFetalOnDepleted", &HealthPool::isFetalOnDepleted);
        t.Field("bodyParts", &HealthPool::bodyParts);
    }

    const std::vector<BodyPart>& BodyParts() const { return bodyParts; }
    std::vector<BodyPart>& BodyParts() { return bodyParts; }
    bool IsFetalOnDepleted() const { return isFetalOnDepleted; }
    float CurrentHealth() const { return currentHealth; }
    bool IsDepleted() const { return currentHealth <= 0.0f; }
    float BaseDamageTransferRate() const { return baseDamageTransferRate; }
    void SetBaseDamageTransferRate(float value) { baseDamageTransferRate = value; }
    float DamageTransferRate() const {
        return IsDepleted() ? depletedDamageTransferRate : baseDamageTransferRate;
    }
    float NonCriticalDamageMultiplier() const { return nonCriticalDamageMultiplier; }
    void SetNonCriticalDamageMultiplier(float value) { nonCriticalDamageMultiplier = value; }
    const char* DisplayText() const { return DISPLAY_TEXT; }

    // Hooks the parts to the rig's hit targets and fills the pool.
    void Initialize(Enemies::ZombieRig* rig);
    // The pool's share of a hit; raises OnDamaged, then OnDepleted when it emptied the pool.
    void TakeDamage(ZombieDamageInfo& info);
    // `coreHealth`, or with `calculateTransferRate` the pool health that passes that much to the core.
    void SetHealth(float coreHealth, bool calculateTransferRate);

    // Heard by the zombie's health, which still adds to the record (the killing blow, the dodge).
    Smeltry::Event<ZombieDamageInfo&> OnDamaged;
    Smeltry::Event<ZombieDamageInfo&> OnDepleted;

    float startingHealth = 100.0f;
    float baseDamageTransferRate = 0.5f;
    float depletedDamageTransferRate = 1.0f;
    bool isFetalOnDepleted = false;
    std::vector<BodyPart> bodyParts;

  private:
    float currentHealth = 0.0f;
    float nonCriticalDamageMultiplier = 1.0f;
    // The owning zombie, whose data says whether it dodges or lies downed.
    Smeltry::Ref<Enemies::ZombieRig> zombieRig;
    // The pool listening to its parts' hits: it holds the parts, so it goes with them.
    std::vector<Smeltry::Subscription> partHits;
};

}  // namespace Grimhollow::Gameplay::Damage
