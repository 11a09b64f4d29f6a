/*
 * Exposes the collider to the type registry and resets a receiver for use: Init clears the
 * finished flag and turns the collider on, so calling it again readies a used target.
 */
#include "range/targets/abstract_shooting_range_bullet_hit_receiver.h"

#include "engine/physics/collider.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::ShootingRange {

void AbstractShootingRangeBulletHitReceiver::Describe(
    Smeltry::TypeBuilder<AbstractShootingRangeBulletHitReceiver>& t) {
    t.Field("collider", &AbstractShootingRangeBulletHitReceiver::collider);
}

void AbstractShootingRangeBulletHitReceiver::Init() {
    isFinished = false;
    if (Smeltry::Collider* own = collider.Get()) own->SetEnabled(true);
}

}  // namespace Grimhollow::ShootingRange
