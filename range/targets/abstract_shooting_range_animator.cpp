/*
 * Exposes the timing and sound settings shared by target animators, and gives derived classes one
 * switch for the object that takes the hits. Showing and hiding are left to those classes.
 */
#include "range/targets/abstract_shooting_range_animator.h"

#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::ShootingRange {

void AbstractShootingRangeAnimator::Describe(Smeltry::TypeBuilder<AbstractShootingRangeAnimator>& t) {
    t.Field("delay", &AbstractShootingRangeAnimator::delay);
    t.Field("hasDuration", &AbstractShootingRangeAnimator::hasDuration);
    t.Field("duration", &AbstractShootingRangeAnimator::duration);
    t.Field("appearSFXEvent", &AbstractShootingRangeAnimator::appearSFXEvent);
    t.Field("disappearSFXEvent", &AbstractShootingRangeAnimator::disappearSFXEvent);
    t.Field("stoppedMovingSFXEvent", &AbstractShootingRangeAnimator::stoppedMovingSFXEvent);
}

// Does nothing when no receiver is set. It can be const because it changes the receiver object,
// not the animator's own fields.
void AbstractShootingRangeAnimator::SetReceiverActive(bool value) const {
    if (Smeltry::Trellin* receiver = bulletHitReceiver.Get()) receiver->SetActive(value);
}

}  // namespace Grimhollow::ShootingRange
