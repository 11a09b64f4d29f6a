/*
 * Sets a uniform scale from the distance to the target on each update; without a target the scale
 * stays as it was.
 */
#include "foundation/utils/distance_scaler.h"

#include "engine/math/vector3.h"

namespace Tarsk::Utils::TransformTargetComponents {

void DistanceScaler::Update() {
    Smeltry::Transform* target = TargetTransform();
    if (target == nullptr) return;
    Smeltry::Transform* self = GetTransform();
    const float distance = Smeltry::Vector3::Distance(self->Position(), target->Position());
    const float s = extrapolate ? remapRange.EvaluateUnclamped(distance) : remapRange.Evaluate(distance);
    // The scale is local, so a scaled parent multiplies it.
    self->SetLocalScale({s, s, s});
}

}  // namespace Tarsk::Utils::TransformTargetComponents
