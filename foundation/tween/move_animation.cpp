/*
 * Moves an object between two fixed points, through either its Transform or its RectTransform. The
 * constructor chosen decides the route, and Refresh turns each progress value into a position and
 * writes it to one target.
 */
#include "foundation/tween/move_animation.h"

namespace VORN::Tween {

MoveAnimation::MoveAnimation(Smeltry::Transform* target, const glm::vec3& fromValue, const glm::vec3& toValue,
                             float duration, Easings::EasingFunction easing, bool useLocalPosition)
    : TimedAnimation(target ? target->GetTrellin() : nullptr, duration, std::move(easing)),
      transform(target),
      from(fromValue),
      to(toValue),
      willUseLocalPosition(useLocalPosition) {}

// Leaves willUseLocalPosition unset here, as Refresh consults it only when it finds no rectangle.
MoveAnimation::MoveAnimation(Smeltry::RectTransform* rectTransform, const glm::vec3& fromValue,
                             const glm::vec3& toValue, float duration, Easings::EasingFunction easing)
    : TimedAnimation(rectTransform, duration, std::move(easing)),
      transform(rectTransform ? rectTransform->GetTransform() : nullptr),
      from(fromValue),
      to(toValue) {}

void MoveAnimation::Refresh(float progress) {
    const glm::vec3 value = Interpolate(from, to, progress);
    // The rectangle must be tried first: its constructor fills transform as well, so testing
    // transform first would write the plain position and never the anchored one.
    if (Smeltry::RectTransform* rect = TargetRectTransform.Get()) {
        rect->SetAnchoredPosition3D(value);
    } else if (Smeltry::Transform* t = transform.Get()) {
        if (willUseLocalPosition) {
            t->SetLocalPosition(value);
        } else {
            t->SetPosition(value);
        }
    }
}

}  // namespace VORN::Tween
