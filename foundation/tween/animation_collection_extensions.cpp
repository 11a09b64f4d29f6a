/*
 * Builds child tweens and appends them to a collection, returning that same collection so that
 * calls can be chained. Each function makes one child, either here from the block pool or through
 * the transform, renderer or UI helpers, and hands it to Add, which shares the collection's driver
 * with a child that has playback control. Nothing is played here. The order of the calls is the
 * order of the children, which the kind of collection may use to decide when each one starts.
 */
#include "foundation/tween/animation_collection_extensions.h"

#include "engine/object/block_pool.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/rect_transform_animation_extensions.h"
#include "foundation/tween/renderer_animation_extensions.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/transform_animation_extensions.h"
#include "foundation/tween/ui_component_animation_extensions.h"
#include "foundation/tween/wait_animation.h"

namespace VORN::Tween::AnimationCollectionExtensions {

namespace T = TransformAnimationExtensions;
namespace R = RendererAnimationExtensions;
namespace U = UIComponentAnimationExtensions;

// configure runs at once, not at play. The child is added first so that it already has the outer
// driver when configure adds tweens to it; they take that driver straight away. The outer
// collection is returned, so a call chained after this one adds beside the child, not inside it.
AnimationCollection& Sequence(AnimationCollection& collection,
                              const std::function<void(AnimationCollection&)>& configure) {
    auto child = Smeltry::MakePooled<SequencedAnimation>();
    collection.Add(child);
    // An empty configure leaves the child with no animations, and IsValid is false for such a
    // collection.
    if (configure) configure(*child);
    return collection;
}

// Same order of steps as Sequence; only the kind of child differs, and the two nest: a Sequence
// called within configure becomes one child of this group.
AnimationCollection& Parallel(AnimationCollection& collection,
                              const std::function<void(AnimationCollection&)>& configure) {
    auto child = Smeltry::MakePooled<ParalleledAnimation>();
    collection.Add(child);
    if (configure) configure(*child);
    return collection;
}

// The wait takes its place among the children like a tween, so in a sequence the call belongs
// between the tweens it is to separate.
AnimationCollection& Wait(AnimationCollection& collection, float duration) {
    return collection.Add(Smeltry::MakePooled<WaitAnimation>(duration));
}

// The action is only stored here. Activate and Enable below build on this, so what they capture is
// held in the child's action.
AnimationCollection& Invoke(AnimationCollection& collection, Smeltry::Action action) {
    return collection.Add(Smeltry::MakePooled<FunctionCallAnimation>(std::move(action)));
}

AnimationCollection& Activate(AnimationCollection& collection, Smeltry::Trellin* object, bool value) {
    // The object may be destroyed between building and playing, so the lambda holds a Ref instead
    // of the raw pointer and does nothing when Get returns null.
    const Smeltry::Ref<Smeltry::Trellin> target(object);
    return Invoke(collection, [target, value] {
        if (Smeltry::Trellin* t = target.Get()) t->SetActive(value);
    });
}

// Switches one component where Activate switches a whole object; the Ref guards it in the same
// way.
AnimationCollection& Enable(AnimationCollection& collection, Smeltry::Cogwork* component, bool value) {
    const Smeltry::Ref<Smeltry::Cogwork> target(component);
    return Invoke(collection, [target, value] {
        if (Smeltry::Cogwork* c = target.Get()) c->SetEnabled(value);
    });
}

// No target object is passed, so nothing here ties the tween to the life of what customUpdate
// uses: whatever it captures by reference must outlive the tween.
AnimationCollection& Custom(AnimationCollection& collection, std::function<void(float)> customUpdate,
                            float from, float to, float duration, EasingFunction easing) {
    return collection.Add(Smeltry::MakePooled<CustomAnimation<>>(std::move(customUpdate), from, to, duration,
                                                                 std::move(easing)));
}

// Overloaded on the type of the second argument: a sprite renderer here, a graphic or a canvas
// group further down. A bare nullptr would fit all three and not compile.
AnimationCollection& Fade(AnimationCollection& collection, Smeltry::SpriteRenderer* renderer, float from,
                          float to, float duration, EasingFunction easing) {
    return collection.Add(R::Fade(renderer, from, to, duration, std::move(easing)));
}

// As in the other To forms, the caller gives no start value, only the end.
AnimationCollection& FadeTo(AnimationCollection& collection, Smeltry::SpriteRenderer* renderer, float to,
                            float duration, EasingFunction easing) {
    return collection.Add(R::FadeTo(renderer, to, duration, std::move(easing)));
}

AnimationCollection& BlendShapeTo(AnimationCollection& collection, Smeltry::SkinnedMeshRenderer* renderer,
                                  int index, float to, float duration, EasingFunction easing) {
    return collection.Add(R::BlendTo(renderer, index, to, duration, std::move(easing)));
}

AnimationCollection& Move(AnimationCollection& collection, Smeltry::Transform* transform,
                          const glm::vec3& from, const glm::vec3& to, float duration, EasingFunction easing) {
    return collection.Add(T::Move(transform, from, to, duration, std::move(easing)));
}

AnimationCollection& MoveAnchor(AnimationCollection& collection, Smeltry::RectTransform* rectTransform,
                                const glm::vec3& from, const glm::vec3& to, float duration,
                                EasingFunction easing) {
    return collection.Add(
        RectTransformAnimationExtensions::MoveAnchor(rectTransform, from, to, duration, std::move(easing)));
}

AnimationCollection& MoveLocal(AnimationCollection& collection, Smeltry::Transform* transform,
                               const glm::vec3& from, const glm::vec3& to, float duration,
                               EasingFunction easing) {
    return collection.Add(T::MoveLocal(transform, from, to, duration, std::move(easing)));
}

// One function serves both spaces: useLocalPosition chooses, where Move and MoveLocal are separate
// calls. It comes last, after easing, so a caller that sets it must also give an easing.
AnimationCollection& MoveTo(AnimationCollection& collection, Smeltry::Transform* transform,
                            const glm::vec3& to, float duration, EasingFunction easing,
                            bool useLocalPosition) {
    return collection.Add(T::MoveTo(transform, to, duration, std::move(easing), useLocalPosition));
}

AnimationCollection& MoveRelative(AnimationCollection& collection, Smeltry::Transform* transform,
                                  const glm::vec3& offset, float duration, EasingFunction easing) {
    return collection.Add(T::MoveRelative(transform, offset, duration, std::move(easing)));
}

AnimationCollection& Rotate(AnimationCollection& collection, Smeltry::Transform* transform,
                            const glm::vec3& fromAngles, const glm::vec3& toAngles, float duration,
                            EasingFunction easing) {
    return collection.Add(T::Rotate(transform, fromAngles, toAngles, duration, std::move(easing)));
}

AnimationCollection& RotateLocal(AnimationCollection& collection, Smeltry::Transform* transform,
                                 const glm::vec3& fromAngles, const glm::vec3& toAngles, float duration,
                                 EasingFunction easing) {
    return collection.Add(T::RotateLocal(transform, fromAngles, toAngles, duration, std::move(easing)));
}

// Quaternions fix the orientation at each end but not the number of turns between, so a full turn
// cannot be told from no turn.
AnimationCollection& RotateLocal(AnimationCollection& collection, Smeltry::Transform* transform,
                                 const glm::quat& from, const glm::quat& to, float duration,
                                 EasingFunction easing) {
    return collection.Add(T::RotateLocal(transform, from, to, duration, std::move(easing)));
}

AnimationCollection& Scale(AnimationCollection& collection, Smeltry::Transform* transform, float from,
                           float to, float duration, EasingFunction easing) {
    return collection.Add(T::Scale(transform, from, to, duration, std::move(easing)));
}

// A float does not convert to glm::vec3 implicitly, so scalar arguments pick the overload above
// and vectors this one.
AnimationCollection& Scale(AnimationCollection& collection, Smeltry::Transform* transform,
                           const glm::vec3& from, const glm::vec3& to, float duration,
                           EasingFunction easing) {
    return collection.Add(T::Scale(transform, from, to, duration, std::move(easing)));
}

AnimationCollection& ScaleTo(AnimationCollection& collection, Smeltry::Transform* transform,
                             const glm::vec3& to, float duration, EasingFunction easing) {
    return collection.Add(T::ScaleTo(transform, to, duration, std::move(easing)));
}

AnimationCollection& ScaleTo(AnimationCollection& collection, Smeltry::Transform* transform, float to,
                             float duration, EasingFunction easing) {
    return collection.Add(T::ScaleTo(transform, to, duration, std::move(easing)));
}

// from and to are for the one axis; ScaleY and ScaleZ follow the same form.
AnimationCollection& ScaleX(AnimationCollection& collection, Smeltry::Transform* transform, float from,
                            float to, float duration, EasingFunction easing) {
    return collection.Add(T::ScaleX(transform, from, to, duration, std::move(easing)));
}

AnimationCollection& ScaleY(AnimationCollection& collection, Smeltry::Transform* transform, float from,
                            float to, float duration, EasingFunction easing) {
    return collection.Add(T::ScaleY(transform, from, to, duration, std::move(easing)));
}

AnimationCollection& ScaleZ(AnimationCollection& collection, Smeltry::Transform* transform, float from,
                            float to, float duration, EasingFunction easing) {
    return collection.Add(T::ScaleZ(transform, from, to, duration, std::move(easing)));
}

AnimationCollection& Fade(AnimationCollection& collection, Smeltry::Graphic* graphic, float from, float to,
                          float duration, EasingFunction easing) {
    return collection.Add(U::Fade(graphic, from, to, duration, std::move(easing)));
}

AnimationCollection& FadeTo(AnimationCollection& collection, Smeltry::Graphic* graphic, float to,
                            float duration, EasingFunction easing) {
    return collection.Add(U::FadeTo(graphic, to, duration, std::move(easing)));
}

AnimationCollection& Fade(AnimationCollection& collection, Smeltry::CanvasGroup* canvasGroup, float from,
                          float to, float duration, EasingFunction easing) {
    return collection.Add(U::Fade(canvasGroup, from, to, duration, std::move(easing)));
}

// Takes a whole colour, alpha included, where FadeTo takes a single float.
AnimationCollection& ColorFadeTo(AnimationCollection& collection, Smeltry::Graphic* graphic,
                                 const Smeltry::Color& to, float duration, EasingFunction easing) {
    return collection.Add(U::ColorFadeTo(graphic, to, duration, std::move(easing)));
}

}  // namespace VORN::Tween::AnimationCollectionExtensions
