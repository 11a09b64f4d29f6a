#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/abstract_transform_targetter.h"

namespace Grimhollow::Utils {

// Gives a targetter on the same object the headset camera as its target, waiting for the camera
// to be created when it is not there yet.
class HeadsetCameraTargetTransformProvider final
    : public Smeltry::Cogwork,
      public Tarsk::Utils::TransformTargetComponents::ITargetTransformProvider {
    SMELTRY_TYPE(HeadsetCameraTargetTransformProvider, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HeadsetCameraTargetTransformProvider>&) {}

    Smeltry::Task<Smeltry::Ref<Smeltry::Transform>> GetTargetTransform() override;
};

}  // namespace Grimhollow::Utils
