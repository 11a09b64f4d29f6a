#pragma once

#include <cstdint>

#include "foundation/utils/abstract_transform_targetter.h"

namespace Tarsk::Utils::TransformTargetComponents {

// Keeps a label or icon facing its target (usually the player's head), or facing away from it.
class Billboarder final : public AbstractTransformTargetter {
    SMELTRY_TYPE(Billboarder, AbstractTransformTargetter)

  public:
    enum class UpVector : std::int32_t { WorldUp = 0, TransformUp = 1 };

    static void Describe(Smeltry::TypeBuilder<Billboarder>& t) {
        t.Field("upVector", &Billboarder::upVector);
        t.Field("opposite", &Billboarder::opposite);
    }

    void SetUpVector(UpVector value) { upVector = value; }
    void SetOpposite(bool value) { opposite = value; }

  protected:
    void LateUpdate() override;

  private:
    UpVector upVector = UpVector::WorldUp;
    bool opposite = false;
};

}  // namespace Tarsk::Utils::TransformTargetComponents
