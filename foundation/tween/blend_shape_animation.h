#pragma once

#include "engine/render/skinned_mesh_renderer.h"
#include "foundation/tween/abstract_float_animation.h"

namespace VORN::Tween {

// Tweens the weight (0 to 100) of one blend shape of a skinned mesh.
class BlendShapeAnimation : public AbstractFloatAnimation {
  public:
    BlendShapeAnimation(Smeltry::SkinnedMeshRenderer* skinnedMeshRenderer, int blendShapeIndex,
                        float from = 0.0f, float to = 100.0f, float duration = 1.0f,
                        Easings::EasingFunction easing = {});

    // Only while the renderer exists and the index names one of its blend shapes.
    bool IsValid() const override;

  protected:
    void SetValue(float value) override;

  private:
    Smeltry::Ref<Smeltry::SkinnedMeshRenderer> skinnedMeshRenderer;
    int blendShapeIndex;
};

}  // namespace VORN::Tween
