#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "foundation/tween/delegate_animation.h"
#include "foundation/tween/ui_color_fade_animation.h"
#include "foundation/tween/ui_fade_animation.h"

// Builders of UI tweens; none of them plays what it builds. The "...To" forms read their start
// value when the tween starts.
namespace VORN::Tween::UIComponentAnimationExtensions {

std::shared_ptr<UIFadeAnimation> Fade(Smeltry::Graphic* graphic, float from, float to, float duration = 1.0f,
                                      Easings::EasingFunction easing = {});
std::shared_ptr<DelegateAnimation<UIFadeAnimation>> FadeTo(Smeltry::Graphic* graphic, float to,
                                                           float duration = 1.0f,
                                                           Easings::EasingFunction easing = {});
// The group's alpha only: the colours of its graphics are left alone.
std::shared_ptr<UIFadeAnimation> Fade(Smeltry::CanvasGroup* canvasGroup, float from, float to,
                                      float duration = 1.0f, Easings::EasingFunction easing = {});
std::shared_ptr<DelegateAnimation<UIColorFadeAnimation>> ColorFadeTo(Smeltry::Graphic* graphic,
                                                                     const Smeltry::Color& to,
                                                                     float duration = 1.0f,
                                                                     Easings::EasingFunction easing = {});

}  // namespace VORN::Tween::UIComponentAnimationExtensions
