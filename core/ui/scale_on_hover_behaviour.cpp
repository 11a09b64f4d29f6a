/*
 * Builds a grow and a shrink tween once, on waking, and lets pointer enter and exit choose which
 * of them runs.
 */
#include "core/ui/scale_on_hover_behaviour.h"

#include <glm/vec3.hpp>

#include "engine/ui/rect_transform.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/transform_animation_extensions.h"

namespace Grimhollow::Core::UI {

namespace Tweens = VORN::Tween::TransformAnimationExtensions;
using VORN::Tween::Easings::Ease;

void ScaleOnHoverBehaviour::Describe(Smeltry::TypeBuilder<ScaleOnHoverBehaviour>& t) {
    t.Field("scaleUpValue", &ScaleOnHoverBehaviour::scaleUpValue);
    t.Field("animationDuration", &ScaleOnHoverBehaviour::animationDuration);
    t.Field("targetRectTransform", &ScaleOnHoverBehaviour::targetRectTransform);
}

// Without a target both tweens stay null, and the pointer handlers then do nothing. The scale is
// read here, so changing scaleUpValue later does not affect the tween already built.
void ScaleOnHoverBehaviour::Awake() {
    Smeltry::RectTransform* target = targetRectTransform.Get();
    if (target == nullptr) return;
    Smeltry::Transform* transform = target->GetTransform();
    scaleUpAnimation =
        Tweens::ScaleTo(transform, glm::vec3(scaleUpValue), animationDuration, &Ease::Sine::InOut);
    // The way back ends at scale 1 on every axis, whatever scale the target was authored with.
    scaleDownAnimation = Tweens::ScaleTo(transform, glm::vec3(1.0f), animationDuration, &Ease::Sine::InOut);
    scaleUpAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    scaleDownAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
}

// The target can outlive this component, so a running tween is stopped here.
void ScaleOnHoverBehaviour::OnDestroy() {
    if (scaleUpAnimation) scaleUpAnimation->Abort();
    if (scaleDownAnimation) scaleDownAnimation->Abort();
}

void ScaleOnHoverBehaviour::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    if (!scaleUpAnimation) return;
    // Stopped first, so that the two tweens do not both write the scale. Awake sets them together,
    // so checking one covers both.
    scaleDownAnimation->Abort();
    scaleUpAnimation->Play();
}

void ScaleOnHoverBehaviour::OnPointerExit(Smeltry::PointerEventData& /*eventData*/) {
    if (!scaleDownAnimation) return;
    scaleUpAnimation->Abort();
    scaleDownAnimation->Play();
}

}  // namespace Grimhollow::Core::UI
