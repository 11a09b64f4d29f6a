/*
 * Declares builders for sprite fades and blend shape changes, each returning a shared tween that
 * the caller must play. A tween with both ends known is returned directly, while one with only an
 * end value comes wrapped in a DelegateAnimation.
 */
#pragma once

#include <memory>

#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/tween/blend_shape_animation.h"
#include "foundation/tween/delegate_animation.h"
#include "foundation/tween/sprite_renderer_fade_animation.h"

// Builders of renderer tweens; none of them plays what it builds. The "...To" forms read their
// start value when the tween starts.
namespace VORN::Tween::RendererAnimationExtensions {

std::shared_ptr<SpriteRendererFadeAnimation> Fade(Smeltry::SpriteRenderer* renderer, float from, float to,
                                                  float duration = 1.0f, Easings::EasingFunction easing = {});
// For example, a sprite whose alpha is 0.3 when the tween starts fades from 0.3 to the given end,
// whatever its alpha was when this was called.
std::shared_ptr<DelegateAnimation<SpriteRendererFadeAnimation>> FadeTo(Smeltry::SpriteRenderer* renderer,
                                                                       float to, float duration = 1.0f,
                                                                       Easings::EasingFunction easing = {});
// The blend shape is chosen by its index on the renderer, not by name.
std::shared_ptr<DelegateAnimation<BlendShapeAnimation>> BlendTo(Smeltry::SkinnedMeshRenderer* renderer,
                                                                int index, float to, float duration = 1.0f,
                                                                Easings::EasingFunction easing = {});

}  // namespace VORN::Tween::RendererAnimationExtensions
