// The members content files read and write on the math records. They live here rather than with
// the records, since the registry sits above the math it describes.
#include "engine/math/animation_curve.h"
#include "engine/math/gradient.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

void Keyframe::Describe(TypeBuilder<Keyframe>& t) {
    t.Field("time", &Keyframe::time).Public();
    t.Field("value", &Keyframe::value).Public();
    t.Field("inTangent", &Keyframe::inTangent).Public();
    t.Field("outTangent", &Keyframe::outTangent).Public();
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& t) {
    t.Field("keys", &AnimationCurve::keys_);
}

void GradientColorKey::Describe(TypeBuilder<GradientColorKey>& t) {
    t.Field("color", &GradientColorKey::color).Public();
    t.Field("time", &GradientColorKey::time).Public();
}

void Gradient::Describe(TypeBuilder<Gradient>& t) {
    t.Field("colorKeys", &Gradient::colorKeys_);
}

}  // namespace Smeltry
