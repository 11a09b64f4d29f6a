#pragma once

#include <glm/vec3.hpp>

#include "foundation/utils/abstract_transform_targetter.h"

namespace Tarsk::Utils::TransformTargetComponents {

// Moves its object a fixed fraction of the way to the target (plus a world offset) every frame, so
// the follow speed depends on the frame rate.
class TransformFollower final : public AbstractTransformTargetter {
    SMELTRY_TYPE(TransformFollower, AbstractTransformTargetter)

  public:
    static void Describe(Smeltry::TypeBuilder<TransformFollower>& t) {
        t.Field("dampingValue", &TransformFollower::dampingValue);
        t.Field("globalOffset", &TransformFollower::globalOffset);
    }

    void SetDampingValue(float value) { dampingValue = value; }
    void SetGlobalOffset(const glm::vec3& value) { globalOffset = value; }

  protected:
    void Update() override;

  private:
    float dampingValue = 0.1f;
    glm::vec3 globalOffset{0.0f, 0.0f, 0.0f};
};

}  // namespace Tarsk::Utils::TransformTargetComponents
