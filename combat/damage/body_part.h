#pragma once

#include <vector>

#include "combat/damage/body_part_type.h"
#include "combat/damage/i_damageable.h"
#include "combat/weapons/i_bullet_hit_receiver.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Weapons {
class BulletTarget;
}

namespace Grimhollow::Gameplay::Damage {

class ZombieDamageInfo;

// One body part of a zombie, configured inside its health pool: how likely a hit on it is critical
// and how much a critical adds. Its bullet targets tell it of hits, which it hands to its pool.
class BodyPart : public IDamageable, public Weapons::IBulletHitReceiver {
    SMELTRY_TYPE(BodyPart, void)

  public:
    static void Describe(Smeltry::TypeBuilder<BodyPart>& t) {
        t.Field("bodyPartType", &BodyPart::bodyPartType);
        t.Field("baseCriticalChancePercentage", &BodyPart::baseCriticalChancePercentage);
        t.Field("extraCriticalDamagePercentage", &BodyPart::extraCriticalDamagePercentage);
    }

    Damage::BodyPartType BodyPartType() const { return bodyPartType; }
    float DamageTakenMultiplier() const override { return damageTakenMultiplier; }
    void SetDamageTakenMultiplier(float value) { damageTakenMultiplier = value; }
    float CriticalChancePercentage() const override {
        return baseCriticalChancePercentage * criticalChanceMultiplier;
    }
    float ExtraCriticalDamagePercentage() const override { return extraCriticalDamagePercentage; }
    float CriticalChanceMultiplier() const { return criticalChanceMultiplier; }
    void SetCriticalChanceMultiplier(float value) { criticalChanceMultiplier = value; }

    // Becomes a receiver of each target's hits for as long as `owner` (the zombie holding the
    // part) lives.
    void RegisterBulletTargets(const std::vector<Smeltry::Ref<Weapons::BulletTarget>>& targets,
                               Smeltry::Object* owner);
    // Makes the hit's record and hands it on.
    void HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;

    // Heard by its pool, which fills in the damage; the record is the listeners' to change.
    Smeltry::Event<ZombieDamageInfo&> OnBulletHit;

    Damage::BodyPartType bodyPartType = Damage::BodyPartType::Head;
    float baseCriticalChancePercentage = 0.0f;
    float extraCriticalDamagePercentage = 0.0f;

  private:
    float damageTakenMultiplier = 1.0f;
    float criticalChanceMultiplier = 1.0f;
};

}  // namespace Grimhollow::Gameplay::Damage
