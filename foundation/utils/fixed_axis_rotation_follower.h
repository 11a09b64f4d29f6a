#pragma once

#include <glm/vec3.hpp>

#include "foundation/utils/abstract_transform_targetter.h"

namespace Grimhollow::Utils {

// Turns toward the target's rotation (plus an offset in Euler degrees), keeping its own angle on
// each locked axis.
class FixedAxisRotationFollower final
    : public Tarsk::Utils::TransformTargetComponents::AbstractTransformTargetter {
    SMELTRY_TYPE(FixedAxisRotationFollower,
                 Tarsk::Utils::TransformTargetComponents::AbstractTransformTargetter)

  public:
    static void Describe(Smeltry::TypeBuilder<FixedAxisRotationFollower>& t) {
        t.Field("dampingValue", &FixedAxisRotationFollower::dampingValue);
        t.Field("rotationOffset", &FixedAxisRotationFollower::rotationOffset);
        t.Field("lockX", &FixedAxisRotationFollower::lockX);
        t.Field("lockY", &FixedAxisRotationFollower::lockY);
        t.Field("lockZ", &FixedAxisRotationFollower::lockZ);
    }

    void SetDampingValue(float value) { dampingValue = value; }
    void SetRotationOffset(const glm::vec3& degrees) { rotationOffset = degrees; }
    void SetLocks(bool x, bool y, bool z) {
        lockX = x;
        lockY = y;
        lockZ = z;
    }

  protected:
    void Update() override;

  private:
    float dampingValue = 0.1f;
    glm::vec3 rotationOffset{0.0f, 0.0f, 0.0f};
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;
};

}  // namespace Grimhollow::Utils
