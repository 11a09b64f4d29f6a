#pragma once

#include "foundation/utils/abstract_transform_targetter.h"
#include "foundation/utils/remap_value.h"

namespace Tarsk::Utils::TransformTargetComponents {

// Grows its object with the distance to the target so that it stays readable far away.
class DistanceScaler final : public AbstractTransformTargetter {
    SMELTRY_TYPE(DistanceScaler, AbstractTransformTargetter)

  public:
    static void Describe(Smeltry::TypeBuilder<DistanceScaler>& t) {
        t.Field("remapRange", &DistanceScaler::remapRange);
        t.Field("extrapolate", &DistanceScaler::extrapolate);
    }

    void SetRemapRange(const RemapValue& value) { remapRange = value; }
    void SetExtrapolate(bool value) { extrapolate = value; }

  protected:
    void Update() override;

  private:
    RemapValue remapRange{5.0f, 20.0f, 1.0f, 3.0f};
    bool extrapolate = false;
};

}  // namespace Tarsk::Utils::TransformTargetComponents
