#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/raycast_hit.h"

namespace Grimhollow::Gameplay::Damage {

class BodyPart;
class IDamageDealer;

// The record of one hit on a zombie, handed by reference to every listener of that hit so a flag
// one step sets is seen by the later ones. The cast's hit, the damage dealer and the computed damage
// join it with the weapons room.
class ZombieDamageInfo {
  public:
    ZombieDamageInfo(const Damage::BodyPart* bodyPart, bool isBulletDamage, const glm::vec3& damageDirection)
        : BodyPart(bodyPart), DamageDirection(damageDirection), IsBulletDamage(isBulletDamage) {}
    ZombieDamageInfo(const Damage::BodyPart* bodyPart, const Smeltry::RaycastHit& hit,
                     const IDamageDealer* damageSource, bool isBulletDamage, const glm::vec3& damageDirection)
        : BodyPart(bodyPart),
          Hit(hit),
          DamageSource(damageSource),
          DamageDirection(damageDirection),
          IsBulletDamage(isBulletDamage) {}

    // Null for a blast.
    const Damage::BodyPart* BodyPart = nullptr;
    Smeltry::RaycastHit Hit;
    const IDamageDealer* DamageSource = nullptr;
    glm::vec3 DamageDirection{0.0f};
    bool IsBulletDamage = false;
    bool WasBodyPartAliveOnImpact = false;
    bool IsKillingBlow = false;
    bool IsDodged = false;
    bool HasTriggeredCss = false;
};

}  // namespace Grimhollow::Gameplay::Damage
