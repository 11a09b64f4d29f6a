#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/tween/custom_cascading_text_animation.h"
#include "foundation/tween/delegate_animation.h"
#include "foundation/tween/offset_and_fade_text_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/scale_animation.h"

namespace Grimhollow::Utils::Animation {

// The ready-made tweens with fixed timings that the summary, HUD, arcade and range screens share.
// Each call builds a new tween and leaves it unplayed; times are in seconds.
struct CommonAnimations {
    // Up to twice the size and back in 0.15 s.
    static std::shared_ptr<VORN::Tween::ScaleAnimation> TextPop(Smeltry::Transform* transform);
    // The characters fade in one after another, 0.01 s apart, 0.5 s each; the tween is built at
    // every start, so it follows the text's current content.
    static std::shared_ptr<VORN::Tween::DelegateAnimation<OffsetAndFadeTextAnimation>> TextCrawlIn(
        Smeltry::Text* text);
    // The same, fading out; the text shows again once it ends.
    static std::shared_ptr<VORN::Tween::DelegateAnimation<OffsetAndFadeTextAnimation>> TextCrawlOut(
        Smeltry::Text* text);
    // Each character rises 0.75 units into place, unseen for the first half of its 0.5 s and then
    // fading in; 0.05 s between characters.
    static std::shared_ptr<OffsetAndFadeTextAnimation> CascadingTextSwipeFade(Smeltry::Text* text);
    // Each character grows by up to scaleModifier of its size about its centre and shrinks back.
    static std::shared_ptr<CustomCascadingTextAnimation> CascadingTextPop(Smeltry::Text* text, float interval,
                                                                          float duration,
                                                                          float scaleModifier);
    // Fades the graphic in over 0.5 s while it slides into its current place from one rectangle
    // away in `direction` (its size times its world scale); positions are read when built.
    static std::shared_ptr<VORN::Tween::ParalleledAnimation> SwipeFade(Smeltry::Graphic* graphic,
                                                                       const glm::vec3& direction);
    static std::shared_ptr<VORN::Tween::ParalleledAnimation> SwipeFadeDown(Smeltry::Graphic* graphic);
    static std::shared_ptr<VORN::Tween::ParalleledAnimation> SwipeFadeRight(Smeltry::Graphic* graphic);
    static std::shared_ptr<VORN::Tween::ParalleledAnimation> FadeIn(Smeltry::Graphic* graphic);
    static std::shared_ptr<VORN::Tween::ParalleledAnimation> FadeIn(Smeltry::CanvasGroup* canvasGroup);
    static std::shared_ptr<VORN::Tween::ParalleledAnimation> FadeInAndScaleDownToOne(
        Smeltry::CanvasGroup* canvasGroup);
    static std::shared_ptr<VORN::Tween::ParalleledAnimation> FadeInAndScaleUpToOne(
        Smeltry::CanvasGroup* canvasGroup);
    static std::shared_ptr<VORN::Tween::ParalleledAnimation> FadeInAndScaleUpToValue(
        Smeltry::CanvasGroup* canvasGroup, float targetValue);
    // The x scale only.
    static std::shared_ptr<VORN::Tween::ScaleAnimation> ScaleDownToOneFromValue(Smeltry::Transform* transform,
                                                                                float initialValue);
    static std::shared_ptr<VORN::Tween::ScaleAnimation> ScaleXUpToOne(Smeltry::Transform* transform);
};

}  // namespace Grimhollow::Utils::Animation
