/*
 * Each call takes a collection by reference and gives one back, so calls nest and are read from
 * the inside out: `Invoke(Wait(sequence, 0.5f), action)` waits first and calls afterwards. Tweens
 * take a target, their values, a duration in seconds and an easing. Names ending in `To` take only
 * the goal, without a start. Defaults are positional, so passing an easing means writing the
 * duration too. Overloads that share a name are told apart by the type of the target or of the
 * values.
 */
#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/color.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tween/animation_collection.h"
#include "foundation/tween/ease.h"

// Builders that append one child to a collection (so it takes the collection's driver) and return
// the collection, for building a tree of tweens in one expression.
namespace VORN::Tween::AnimationCollectionExtensions {

using Easings::EasingFunction;

// Appends a new empty sequence or parallel, then lets `configure` fill it.
AnimationCollection& Sequence(AnimationCollection& collection,
                              const std::function<void(AnimationCollection&)>& configure);
// `configure` gets the new group, not the outer collection. What it adds runs side by side, and
// the group counts as one child outside, so in a sequence the next step waits for the longest of
// them.
AnimationCollection& Parallel(AnimationCollection& collection,
                              const std::function<void(AnimationCollection&)>& configure);
// Holds back what follows it in a sequence. In a parallel it delays no sibling and only sets a
// least length for the whole: waits of 0.25 s and 0.5 s end it at 0.5 s.
AnimationCollection& Wait(AnimationCollection& collection, float duration);
// Takes no time, so a collection made only of these completes inside `Play`. The action runs later
// than this call, so whatever it captures by reference must live until the tween has played.
AnimationCollection& Invoke(AnimationCollection& collection, Smeltry::Action action);
AnimationCollection& Activate(AnimationCollection& collection, Smeltry::Trellin* object, bool value);
AnimationCollection& Enable(AnimationCollection& collection, Smeltry::Cogwork* component, bool value);
// The first number after the callback is the start, not the duration: `Custom(c, f, 2.0f)` runs
// from 2 to 1 over 1 s.
AnimationCollection& Custom(AnimationCollection& collection, std::function<void(float)> customUpdate,
                            float from = 0.0f, float to = 1.0f, float duration = 1.0f,
                            EasingFunction easing = {});

// `Fade` has three overloads that differ in the pointer type of the target, so a bare `nullptr`
// does not compile: it fits each of them equally well.
AnimationCollection& Fade(AnimationCollection& collection, Smeltry::SpriteRenderer* renderer, float from,
                          float to, float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& FadeTo(AnimationCollection& collection, Smeltry::SpriteRenderer* renderer, float to,
                            float duration = 1.0f, EasingFunction easing = {});
// The default goal is 100, not 1, so half of it is 50 and not 0.5.
AnimationCollection& BlendShapeTo(AnimationCollection& collection, Smeltry::SkinnedMeshRenderer* renderer,
                                  int index, float to = 100.0f, float duration = 1.0f,
                                  EasingFunction easing = {});
AnimationCollection& Move(AnimationCollection& collection, Smeltry::Transform* transform,
                          const glm::vec3& from, const glm::vec3& to, float duration = 1.0f,
                          EasingFunction easing = {});
AnimationCollection& MoveAnchor(AnimationCollection& collection, Smeltry::RectTransform* rectTransform,
                                const glm::vec3& from, const glm::vec3& to, float duration = 1.0f,
                                EasingFunction easing = {});
AnimationCollection& MoveLocal(AnimationCollection& collection, Smeltry::Transform* transform,
                               const glm::vec3& from, const glm::vec3& to, float duration = 1.0f,
                               EasingFunction easing = {});
// `useLocalPosition` comes last, so reaching it means writing the duration and the easing as well:
// `MoveTo(c, t, goal, 0.5f, {}, true)`. A `true` placed straight after the goal still compiles,
// but becomes a duration of 1 s.
AnimationCollection& MoveTo(AnimationCollection& collection, Smeltry::Transform* transform,
                            const glm::vec3& to, float duration = 1.0f, EasingFunction easing = {},
                            bool useLocalPosition = false);
AnimationCollection& MoveRelative(AnimationCollection& collection, Smeltry::Transform* transform,
                                  const glm::vec3& offset, float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& Rotate(AnimationCollection& collection, Smeltry::Transform* transform,
                            const glm::vec3& fromAngles, const glm::vec3& toAngles, float duration = 1.0f,
                            EasingFunction easing = {});
AnimationCollection& RotateLocal(AnimationCollection& collection, Smeltry::Transform* transform,
                                 const glm::vec3& fromAngles, const glm::vec3& toAngles,
                                 float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& RotateLocal(AnimationCollection& collection, Smeltry::Transform* transform,
                                 const glm::quat& from, const glm::quat& to, float duration = 1.0f,
                                 EasingFunction easing = {});
AnimationCollection& Scale(AnimationCollection& collection, Smeltry::Transform* transform, float from,
                           float to, float duration = 1.0f, EasingFunction easing = {});
// A `glm::vec3` is not made implicitly from a single number, so calls with plain numbers go to the
// overload above.
AnimationCollection& Scale(AnimationCollection& collection, Smeltry::Transform* transform,
                           const glm::vec3& from, const glm::vec3& to, float duration = 1.0f,
                           EasingFunction easing = {});
AnimationCollection& ScaleTo(AnimationCollection& collection, Smeltry::Transform* transform,
                             const glm::vec3& to, float duration = 1.0f, EasingFunction easing = {});
// The second number is the duration here but the goal in `Scale`: `ScaleTo(c, t, 1.0f, 0.5f)`
// heads for 1 in 0.5 s, while `Scale(c, t, 1.0f, 0.5f)` goes from 1 to 0.5 in 1 s.
AnimationCollection& ScaleTo(AnimationCollection& collection, Smeltry::Transform* transform, float to,
                             float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& ScaleX(AnimationCollection& collection, Smeltry::Transform* transform, float from,
                            float to, float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& ScaleY(AnimationCollection& collection, Smeltry::Transform* transform, float from,
                            float to, float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& ScaleZ(AnimationCollection& collection, Smeltry::Transform* transform, float from,
                            float to, float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& Fade(AnimationCollection& collection, Smeltry::Graphic* graphic, float from, float to,
                          float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& FadeTo(AnimationCollection& collection, Smeltry::Graphic* graphic, float to,
                            float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& Fade(AnimationCollection& collection, Smeltry::CanvasGroup* canvasGroup, float from,
                          float to, float duration = 1.0f, EasingFunction easing = {});
AnimationCollection& ColorFadeTo(AnimationCollection& collection, Smeltry::Graphic* graphic,
                                 const Smeltry::Color& to, float duration = 1.0f, EasingFunction easing = {});

}  // namespace VORN::Tween::AnimationCollectionExtensions
