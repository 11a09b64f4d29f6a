/*
 * Links a body part to its bullet targets and turns each hit they report into a ZombieDamageInfo
 * for the listeners of OnBulletHit.
 */
#include "combat/damage/body_part.h"

#include "combat/damage/zombie_damage_info.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"

namespace Grimhollow::Gameplay::Damage {

void BodyPart::RegisterBulletTargets(const std::vector<Smeltry::Ref<Weapons::BulletTarget>>& targets,
                                     Smeltry::Object* owner) {
    for (const Smeltry::Ref<Weapons::BulletTarget>& target : targets) {
        // Empty entries in the list are skipped.
        if (Weapons::BulletTarget* t = target.Get()) t->AddReceiver(this, owner);
    }
}

void BodyPart::HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) {
    // A hit may come without a bullet; its direction is then zero.
    ZombieDamageInfo info(this, hit, bullet, true,
                          bullet != nullptr ? bullet->Ray().direction : glm::vec3(0.0f));
    OnBulletHit.Invoke(info);
}

}  // namespace Grimhollow::Gameplay::Damage
