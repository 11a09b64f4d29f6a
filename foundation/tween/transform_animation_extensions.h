/*
 * Declares functions that turn a transform and some values into a tween. The return type tells the
 * two kinds apart: a plain animation has its ends settled at the call, while a DelegateAnimation
 * wraps one that is built later from the state the transform has by then. Results are handed back
 * as shared pointers, so the caller shares ownership of the tween.
 */
#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "foundation/tween/delegate_animation.h"
#include "foundation/tween/move_animation.h"
#include "foundation/tween/rotate_animation.h"
#include "foundation/tween/scale_animation.h"

// Builders of transform tweens; none of them plays what it builds. The "...To" and "...Relative"
// forms read their start value when the tween starts, and again at every play.
namespace VORN::Tween::TransformAnimationExtensions {

using Easings::EasingFunction;

// Both ends are world positions given by the caller, so the move begins at "from" wherever the
// transform stands at that moment.
std::shared_ptr<MoveAnimation> Move(Smeltry::Transform* transform, const glm::vec3& from, const glm::vec3& to,
                                    float duration = 1.0f, EasingFunction easing = {});
// Same as Move, but both ends are positions relative to the parent.
std::shared_ptr<MoveAnimation> MoveLocal(Smeltry::Transform* transform, const glm::vec3& from,
                                         const glm::vec3& to, float duration = 1.0f,
                                         EasingFunction easing = {});
// The flag chooses the space for both the start that is read and the target. It comes after the
// easing, so a local move has to spell out the earlier defaults, as in MoveTo(t, to, 1.0f, {},
// true).
std::shared_ptr<DelegateAnimation<MoveAnimation>> MoveTo(Smeltry::Transform* transform, const glm::vec3& to,
                                                         float duration = 1.0f, EasingFunction easing = {},
                                                         bool useLocalPosition = false);
// Always in local space.
std::shared_ptr<DelegateAnimation<MoveAnimation>> MoveRelative(Smeltry::Transform* transform,
                                                               const glm::vec3& offset, float duration = 1.0f,
                                                               EasingFunction easing = {});
// Both ends are Euler angles in world space.
std::shared_ptr<RotateAnimation> Rotate(Smeltry::Transform* transform, const glm::vec3& fromAngles,
                                        const glm::vec3& toAngles, float duration = 1.0f,
                                        EasingFunction easing = {});
// Both ends are Euler angles relative to the parent.
std::shared_ptr<RotateAnimation> RotateLocal(Smeltry::Transform* transform, const glm::vec3& fromAngles,
                                             const glm::vec3& toAngles, float duration = 1.0f,
                                             EasingFunction easing = {});
// Chosen over the form above when the arguments are quaternions. It too works in local space.
std::shared_ptr<RotateAnimation> RotateLocal(Smeltry::Transform* transform, const glm::quat& from,
                                             const glm::quat& to, float duration = 1.0f,
                                             EasingFunction easing = {});
// From the local Euler angles at start to those angles plus the offset, in local space.
std::shared_ptr<DelegateAnimation<RotateAnimation>> RotateRelative(Smeltry::Transform* transform,
                                                                   const glm::vec3& offsetAngles,
                                                                   float duration = 1.0f,
                                                                   EasingFunction easing = {});
// Uses one number for all three axes: from 0 to 2 means from (0, 0, 0) to (2, 2, 2), so a
// non-uniform scale is not kept.
std::shared_ptr<ScaleAnimation> Scale(Smeltry::Transform* transform, float from, float to,
                                      float duration = 1.0f, EasingFunction easing = {});
// Gives each axis its own start and end.
std::shared_ptr<ScaleAnimation> Scale(Smeltry::Transform* transform, const glm::vec3& from,
                                      const glm::vec3& to, float duration = 1.0f, EasingFunction easing = {});
// Starts from the local scale, so a transform that is already part way scaled carries on from
// there without a jump.
std::shared_ptr<DelegateAnimation<ScaleAnimation>> ScaleTo(Smeltry::Transform* transform, const glm::vec3& to,
                                                           float duration = 1.0f, EasingFunction easing = {});
// Brings all three axes to the same number. A transform at (1, 2, 3) with a target of 2 ends at
// (2, 2, 2), each axis covering its own distance.
std::shared_ptr<DelegateAnimation<ScaleAnimation>> ScaleTo(Smeltry::Transform* transform, float to,
                                                           float duration = 1.0f, EasingFunction easing = {});
// One axis; the other two keep the values they have when the tween is built.
std::shared_ptr<ScaleAnimation> ScaleX(Smeltry::Transform* transform, float from, float to,
                                       float duration = 1.0f, EasingFunction easing = {});
// As ScaleX, for the y axis. The axis begins at "from", not at its current value.
std::shared_ptr<ScaleAnimation> ScaleY(Smeltry::Transform* transform, float from, float to,
                                       float duration = 1.0f, EasingFunction easing = {});
// As ScaleX, for the z axis; x and y are captured at the call, so they do not follow later changes
// to the scale.
std::shared_ptr<ScaleAnimation> ScaleZ(Smeltry::Transform* transform, float from, float to,
                                       float duration = 1.0f, EasingFunction easing = {});

}  // namespace VORN::Tween::TransformAnimationExtensions
