/*
 * Passes a bullet's hit on to the receivers, skipping a bullet whose id equals the last one seen.
 */
#include "combat/weapons/bullet_target.h"

#include "combat/weapons/bullet.h"

namespace Grimhollow::Gameplay::Weapons {

void BulletTarget::Describe(Smeltry::TypeBuilder<BulletTarget>& t) {
    t.Field("isImpenetrable", &BulletTarget::isImpenetrable);
    t.Field("stoppingPower", &BulletTarget::stoppingPower);
}

void BulletTarget::NotifyBulletHit(Bullet* bullet, const Smeltry::RaycastHit& hit) {
    if (bullet->ID() == lastBulletID) return;
    // Stored before the receivers run, so a receiver that reports the same bullet again from its
    // handler returns at once.
    lastBulletID = bullet->ID();
    for (std::size_t i = receivers.size(); i-- > 0;) {
        if (i >= receivers.size()) continue;  // a receiver removed others while handling the hit
        if (IBulletHitReceiver* receiver = receivers[i].Get()) receiver->HandleBulletHit(bullet, hit);
    }
}

}  // namespace Grimhollow::Gameplay::Weapons
