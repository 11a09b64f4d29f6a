#pragma once

#include <glm/vec3.hpp>

#include "combat/damage/damage_info.h"
#include "engine/physics/raycast_hit.h"

namespace Grimhollow::Gameplay::Damage {

class BodyPart;
class IDamageDealer;

// The record of one hit on a zombie, made once and handed by reference to every listener of that
// hit, so a flag one step sets is seen by the later ones.
class ZombieDamageInfo {
  public:
    ZombieDamageInfo(const Damage::BodyPart* bodyPart, const Smeltry::RaycastHit& hit,
                     const IDamageDealer* damageSource, bool isBulletDamage, const glm::vec3& damageDirection)
        : BodyPart(bodyPart),
          Hit(hit),
          DamageSource(damageSource),
          DamageDirection(damageDirection),
          IsBulletDamage(isBulletDamage) {}

    // Null for a blast.
    const Damage::BodyPart* BodyPart = nullptr;
    // The bullet's cast; all zero without one.
    Smeltry::RaycastHit Hit;
    // Null for a forced kill.
    const IDamageDealer* DamageSource = nullptr;
    glm::vec3 DamageDirection{0.0f};
    bool IsBulletDamage = false;
    Damage::DamageInfo DamageInfo;
    bool WasBodyPartAliveOnImpact = false;
    bool IsKillingBlow = false;
    bool IsDodged = false;
    bool HasTriggeredCss = false;
};

}  // namespace Grimhollow::Gameplay::Damage
