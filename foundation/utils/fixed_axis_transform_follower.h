#pragma once

#include <glm/vec3.hpp>

#include "foundation/utils/abstract_transform_targetter.h"

namespace Grimhollow::Utils {

// Follows the target like TransformFollower, but keeps its own coordinate on each locked axis.
class FixedAxisTransformFollower final
    : public Tarsk::Utils::TransformTargetComponents::AbstractTransformTargetter {
    SMELTRY_TYPE(FixedAxisTransformFollower,
                 Tarsk::Utils::TransformTargetComponents::AbstractTransformTargetter)

  public:
    static void Describe(Smeltry::TypeBuilder<FixedAxisTransformFollower>& t) {
        t.Field("dampingValue", &FixedAxisTransformFollower::dampingValue);
        t.Field("globalOffset", &FixedAxisTransformFollower::globalOffset);
        t.Field("lockX", &FixedAxisTransformFollower::lockX);
        t.Field("lockY", &FixedAxisTransformFollower::lockY);
        t.Field("lockZ", &FixedAxisTransformFollower::lockZ);
    }

    void SetDampingValue(float value) { dampingValue = value; }
    void SetGlobalOffset(const glm::vec3& value) { globalOffset = value; }
    void SetLocks(bool x, bool y, bool z) {
        lockX = x;
        lockY = y;
        lockZ = z;
    }

  protected:
    void Update() override;

  private:
    float dampingValue = 0.1f;
    glm::vec3 globalOffset{0.0f, 0.0f, 0.0f};
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;
};

}  // namespace Grimhollow::Utils
