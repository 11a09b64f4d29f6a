#pragma once

#include <glm/vec3.hpp>

#include "foundation/utils/fixed_axis_follower.h"

namespace Grimhollow::Utils {

// Follows the target like TransformFollower, but keeps its own coordinate on each locked axis.
class FixedAxisTransformFollower final : public FixedAxisFollower {
    SMELTRY_TYPE(FixedAxisTransformFollower, FixedAxisFollower)

  public:
    static void Describe(Smeltry::TypeBuilder<FixedAxisTransformFollower>& t) {
        t.Field("globalOffset", &FixedAxisTransformFollower::globalOffset);
    }

    void SetGlobalOffset(const glm::vec3& value) { globalOffset = value; }

  protected:
    void Update() override;

  private:
    glm::vec3 globalOffset{0.0f, 0.0f, 0.0f};
};

}  // namespace Grimhollow::Utils
