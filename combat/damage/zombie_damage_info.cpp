/*
 * Builds the record of a bullet's hit from the general constructor, then adds what only a bullet
 * has.
 */
#include "combat/damage/zombie_damage_info.h"

#include "combat/weapons/bullet.h"

namespace Grimhollow::Gameplay::Damage {

// The cast picks the damage dealer overload; without it this constructor would delegate to itself.
ZombieDamageInfo::ZombieDamageInfo(const Damage::BodyPart* bodyPart, const Smeltry::RaycastHit& hit,
                                   const Weapons::Bullet* bullet, bool isBulletDamage,
                                   const glm::vec3& damageDirection)
    : ZombieDamageInfo(bodyPart, hit, static_cast<const IDamageDealer*>(bullet), isBulletDamage,
                       damageDirection) {
    Bullet = bullet;
    DetonationId = bullet != nullptr ? bullet->DetonationID() : 0;
}

}  // namespace Grimhollow::Gameplay::Damage
