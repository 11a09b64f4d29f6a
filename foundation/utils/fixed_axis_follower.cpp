/*
 * Clamps the damping on each read, so blending cannot overshoot the goal.
 */
#include "foundation/utils/fixed_axis_follower.h"

#include "engine/math/mathf.h"

namespace Grimhollow::Utils {

float FixedAxisFollower::Damping() const {
    return Smeltry::Mathf::Clamp01(dampingValue);
}

}  // namespace Grimhollow::Utils
