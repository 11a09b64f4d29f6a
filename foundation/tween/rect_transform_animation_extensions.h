#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/ui/rect_transform.h"
#include "foundation/tween/move_animation.h"

namespace VORN::Tween::RectTransformAnimationExtensions {

// Moves the rectangle's anchored 3D position; not played.
std::shared_ptr<MoveAnimation> MoveAnchor(Smeltry::RectTransform* rectTransform, const glm::vec3& from,
                                          const glm::vec3& to, float duration = 1.0f,
                                          Easings::EasingFunction easing = {});

}  // namespace VORN::Tween::RectTransformAnimationExtensions
