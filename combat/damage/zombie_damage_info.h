#pragma once

#include <glm/vec3.hpp>

#include "combat/damage/damage_info.h"
#include "combat/damage/i_damage_dealer.h"

namespace Grimhollow::Gameplay::Damage {

class BodyPart;

// The record of one hit on a zombie, handed by reference to every listener of that hit so a flag
// one step sets is seen by the later ones. The cast's hit, the damage dealer and the computed damage
// join it with the weapons room.
class ZombieDamageInfo {
  public:
    ZombieDamageInfo(const Damage::BodyPart* bodyPart, bool isBulletDamage, const glm::vec3& damageDirection)
        : BodyPart(bodyPart), DamageDirection(damageDirection), IsBulletDamage(isBulletDamage) {}

    // Null for a blast.
    const Damage::BodyPart* BodyPart = nullptr;
    // Null for a forced kill.
    const Damage::IDamageDealer* DamageSource = nullptr;
    glm::vec3 DamageDirection{0.0f};
    bool IsBulletDamage = false;
    Damage::DamageInfo DamageInfo;
    bool WasBodyPartAliveOnImpact = false;
    bool IsKillingBlow = false;
    bool IsDodged = false;
    bool HasTriggeredCss = false;
};

}  // namespace Grimhollow::Gameplay::Damage
