#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>

#include "combat/damage/damage_info.h"
#include "engine/physics/raycast_hit.h"

namespace Grimhollow::Gameplay::Weapons {
class Bullet;
}

namespace Grimhollow::Gameplay::Damage {

class BodyPart;
class IDamageDealer;

// The record of one hit on a zombie, made once and handed by reference to every listener of that
// hit, so a flag one step sets is seen by the later ones.
class ZombieDamageInfo {
  public:
    // A bullet's hit: the record keeps the bullet and its detonation as they were at the hit, since
    // rounds are pooled and relaunched under new ids.
    ZombieDamageInfo(const Damage::BodyPart* bodyPart, const Smeltry::RaycastHit& hit,
                     const Weapons::Bullet* bullet, bool isBulletDamage, const glm::vec3& damageDirection);
    ZombieDamageInfo(const Damage::BodyPart* bodyPart, const Smeltry::RaycastHit& hit,
                     const IDamageDealer* damageSource, bool isBulletDamage, const glm::vec3& damageDirection)
        : BodyPart(bodyPart),
          Hit(hit),
          DamageSource(damageSource),
          DamageDirection(damageDirection),
          IsBulletDamage(isBulletDamage) {}
    // Without a source: a forced kill.
    ZombieDamageInfo(const Damage::BodyPart* bodyPart, const Smeltry::RaycastHit& hit, std::nullptr_t,
                     bool isBulletDamage, const glm::vec3& damageDirection)
        : ZombieDamageInfo(bodyPart, hit, static_cast<const IDamageDealer*>(nullptr), isBulletDamage,
                           damageDirection) {}

    // Null for a blast.
    const Damage::BodyPart* BodyPart = nullptr;
    // The bullet's cast; all zero without one.
    Smeltry::RaycastHit Hit;
    // Null for a forced kill.
    const IDamageDealer* DamageSource = nullptr;
    // The source when it is a bullet, else null.
    const Weapons::Bullet* Bullet = nullptr;
    // The bullet's detonation (shared by the pellets of one shell); 0 without a bullet.
    std::uint32_t DetonationId = 0;
    glm::vec3 DamageDirection{0.0f};
    bool IsBulletDamage = false;
    Damage::DamageInfo DamageInfo;
    bool WasBodyPartAliveOnImpact = false;
    bool IsKillingBlow = false;
    bool IsDodged = false;
    bool HasTriggeredCss = false;
};

}  // namespace Grimhollow::Gameplay::Damage
