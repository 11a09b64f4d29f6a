#pragma once

#include <glm/vec3.hpp>

#include "foundation/utils/abstract_transform_targetter.h"

namespace Grimhollow::Utils {

// What the fixed-axis followers share: a damping toward the goal and an axis lock per axis, on
// which the follower keeps its own value.
class FixedAxisFollower : public Tarsk::Utils::TransformTargetComponents::AbstractTransformTargetter {
    SMELTRY_TYPE(FixedAxisFollower, Tarsk::Utils::TransformTargetComponents::AbstractTransformTargetter)

  public:
    static void Describe(Smeltry::TypeBuilder<FixedAxisFollower>& t) {
        t.Field("dampingValue", &FixedAxisFollower::dampingValue);
        t.Field("lockX", &FixedAxisFollower::lockX);
        t.Field("lockY", &FixedAxisFollower::lockY);
        t.Field("lockZ", &FixedAxisFollower::lockZ);
    }

    void SetDampingValue(float value) { dampingValue = value; }
    void SetLocks(bool x, bool y, bool z) {
        lockX = x;
        lockY = y;
        lockZ = z;
    }

  protected:
    // `wanted` with each locked axis taken from `own`.
    glm::vec3 KeepLockedAxes(const glm::vec3& own, const glm::vec3& wanted) const {
        return {lockX ? own.x : wanted.x, lockY ? own.y : wanted.y, lockZ ? own.z : wanted.z};
    }
    // The damping as a blend factor for this frame.
    float Damping() const;

  private:
    float dampingValue = 0.1f;
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;
};

}  // namespace Grimhollow::Utils
