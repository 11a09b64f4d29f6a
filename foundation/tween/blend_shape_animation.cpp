/*
 * Writes the value interpolated by the float tween base class into one blend shape weight. The
 * renderer is fetched through its reference on each use, so it may disappear while the tween
 * exists.
 */
#include "foundation/tween/blend_shape_animation.h"

namespace VORN::Tween {

BlendShapeAnimation::BlendShapeAnimation(Smeltry::SkinnedMeshRenderer* target, int index, float from,
                                         float to, float duration, Easings::EasingFunction easing)
    : AbstractFloatAnimation(target ? target->GetTrellin() : nullptr, from, to, duration, std::move(easing)),
      skinnedMeshRenderer(target),
      blendShapeIndex(index) {}

bool BlendShapeAnimation::IsValid() const {
    const Smeltry::SkinnedMeshRenderer* r = skinnedMeshRenderer.Get();
    return r != nullptr && blendShapeIndex >= 0 && blendShapeIndex < r->BlendShapeCount();
}

// The index is checked again here because the renderer's shape count can change after IsValid has
// passed.
void BlendShapeAnimation::SetValue(float value) {
    Smeltry::SkinnedMeshRenderer* r = skinnedMeshRenderer.Get();
    if (r == nullptr || blendShapeIndex < 0 || blendShapeIndex >= r->BlendShapeCount()) return;
    r->SetBlendShapeWeight(blendShapeIndex, value);
}

}  // namespace VORN::Tween
