#pragma once

#include <glm/vec3.hpp>

#include "foundation/utils/fixed_axis_follower.h"

namespace Grimhollow::Utils {

// Turns toward the target's rotation (plus an offset in Euler degrees), keeping its own angle on
// each locked axis.
class FixedAxisRotationFollower final : public FixedAxisFollower {
    SMELTRY_TYPE(FixedAxisRotationFollower, FixedAxisFollower)

  public:
    static void Describe(Smeltry::TypeBuilder<FixedAxisRotationFollower>& t) {
        t.Field("rotationOffset", &FixedAxisRotationFollower::rotationOffset);
    }

    void SetRotationOffset(const glm::vec3& degrees) { rotationOffset = degrees; }

  protected:
    void Update() override;

  private:
    glm::vec3 rotationOffset{0.0f, 0.0f, 0.0f};
};

}  // namespace Grimhollow::Utils
