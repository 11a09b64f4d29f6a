/*
 * Builds move, rotate and scale tweens for a transform in two ways. Where the caller gives both
 * ends, the tween is made at once with those values. Where only an end or an offset is given, the
 * result is a DelegateAnimation holding a function that reads the transform's current value and
 * builds the real tween from it when called. Those functions keep a Ref instead of the raw pointer
 * and pass it through Alive before they touch the transform. Both kinds are allocated through
 * MakePooled.
 */
#include "foundation/tween/transform_animation_extensions.h"

#include "engine/math/quaternion.h"
#include "engine/object/block_pool.h"
#include "foundation/tween/target_access.h"

namespace VORN::Tween::TransformAnimationExtensions {

using detail::Alive;

// Works in world space: the closing false is the local-space flag, which MoveLocal passes as true.
std::shared_ptr<MoveAnimation> Move(Smeltry::Transform* transform, const glm::vec3& from, const glm::vec3& to,
                                    float duration, EasingFunction easing) {
    return Smeltry::MakePooled<MoveAnimation>(transform, from, to, duration, std::move(easing), false);
}

std::shared_ptr<MoveAnimation> MoveLocal(Smeltry::Transform* transform, const glm::vec3& from,
                                         const glm::vec3& to, float duration, EasingFunction easing) {
    return Smeltry::MakePooled<MoveAnimation>(transform, from, to, duration, std::move(easing), true);
}

std::shared_ptr<DelegateAnimation<MoveAnimation>> MoveTo(Smeltry::Transform* transform, const glm::vec3& to,
                                                         float duration, EasingFunction easing,
                                                         bool useLocalPosition) {
    // The function below can run long after this call returns, so it holds a Ref that can be
    // checked at that point. The transform itself is not read here.
    const Smeltry::Ref<Smeltry::Transform> target(transform);
    // Capturing by value copies the vector behind the reference "to" as well, so a temporary
    // passed by the caller may be gone by the time this runs.
    return Smeltry::MakePooled<DelegateAnimation<MoveAnimation>>([=] {
        Smeltry::Transform& t = Alive(target, "Transform");
        // The start has to be read in the space the tween will write, so one flag picks both the
        // getter here and the tween's last argument. Under a parent shifted by 10 on x, a local x
        // of 2 is a world x of 12, and mixing the two would make the object jump.
        const glm::vec3 from = useLocalPosition ? t.LocalPosition() : t.Position();
        // The easing is copied, not moved, because this function can run once for each play and
        // every tween it builds needs the easing intact.
        return Smeltry::MakePooled<MoveAnimation>(&t, from, to, duration, easing, useLocalPosition);
    });
}

std::shared_ptr<DelegateAnimation<MoveAnimation>> MoveRelative(Smeltry::Transform* transform,
                                                               const glm::vec3& offset, float duration,
                                                               EasingFunction easing) {
    const Smeltry::Ref<Smeltry::Transform> target(transform);
    return Smeltry::MakePooled<DelegateAnimation<MoveAnimation>>([=] {
        Smeltry::Transform& t = Alive(target, "Transform");
        const glm::vec3 from = t.LocalPosition();
        // The end is worked out from the start just read, so offsets add up over plays. With an
        // offset of 2 on x and a start of 1, the first full play ends at 3 and the next one runs
        // from 3 to 5.
        return Smeltry::MakePooled<MoveAnimation>(&t, from, from + offset, duration, easing, true);
    });
}

std::shared_ptr<RotateAnimation> Rotate(Smeltry::Transform* transform, const glm::vec3& fromAngles,
                                        const glm::vec3& toAngles, float duration, EasingFunction easing) {
    return Smeltry::MakePooled<RotateAnimation>(transform, fromAngles, toAngles, duration, std::move(easing),
                                                false);
}

std::shared_ptr<RotateAnimation> RotateLocal(Smeltry::Transform* transform, const glm::vec3& fromAngles,
                                             const glm::vec3& toAngles, float duration,
                                             EasingFunction easing) {
    return Smeltry::MakePooled<RotateAnimation>(transform, fromAngles, toAngles, duration, std::move(easing),
                                                true);
}

// Hands both rotations on as quaternions, so this form involves no conversion to or from Euler
// angles in the builder.
std::shared_ptr<RotateAnimation> RotateLocal(Smeltry::Transform* transform, const glm::quat& from,
                                             const glm::quat& to, float duration, EasingFunction easing) {
    return Smeltry::MakePooled<RotateAnimation>(transform, from, to, duration, std::move(easing), true);
}

std::shared_ptr<DelegateAnimation<RotateAnimation>> RotateRelative(Smeltry::Transform* transform,
                                                                   const glm::vec3& offsetAngles,
                                                                   float duration, EasingFunction easing) {
    const Smeltry::Ref<Smeltry::Transform> target(transform);
    return Smeltry::MakePooled<DelegateAnimation<RotateAnimation>>([=] {
        Smeltry::Transform& t = Alive(target, "Transform");
        // The rotation is turned into Euler angles so that the offset can be added component by
        // component: (0, 90, 0) plus (0, 45, 0) gives an end of (0, 135, 0). The angles are
        // derived from the quaternion, so they may differ from the ones a caller once set while
        // describing the same rotation.
        const glm::vec3 from = Smeltry::Quaternion::EulerAngles(t.LocalRotation());
        return Smeltry::MakePooled<RotateAnimation>(&t, from, from + offsetAngles, duration, easing, true);
    });
}

std::shared_ptr<ScaleAnimation> Scale(Smeltry::Transform* transform, float from, float to, float duration,
                                      EasingFunction easing) {
    // Spreads each number over the three axes, so 2 becomes (2, 2, 2), and leaves the rest to the
    // vector overload.
    return Scale(transform, glm::vec3(from), glm::vec3(to), duration, std::move(easing));
}

std::shared_ptr<ScaleAnimation> Scale(Smeltry::Transform* transform, const glm::vec3& from,
                                      const glm::vec3& to, float duration, EasingFunction easing) {
    return Smeltry::MakePooled<ScaleAnimation>(transform, from, to, duration, std::move(easing));
}

std::shared_ptr<DelegateAnimation<ScaleAnimation>> ScaleTo(Smeltry::Transform* transform, const glm::vec3& to,
                                                           float duration, EasingFunction easing) {
    const Smeltry::Ref<Smeltry::Transform> target(transform);
    return Smeltry::MakePooled<DelegateAnimation<ScaleAnimation>>([=] {
        Smeltry::Transform& t = Alive(target, "Transform");
        // Only the start is read when the function runs; the end is the copy captured at the call.
        return Smeltry::MakePooled<ScaleAnimation>(&t, t.LocalScale(), to, duration, easing);
    });
}

std::shared_ptr<DelegateAnimation<ScaleAnimation>> ScaleTo(Smeltry::Transform* transform, float to,
                                                           float duration, EasingFunction easing) {
    return ScaleTo(transform, glm::vec3(to), duration, std::move(easing));
}

namespace {
// Shared by ScaleX, ScaleY and ScaleZ, which pass axis 0, 1 or 2 as the vector index. With a scale
// of (2, 3, 4), axis 1, from 0 and to 1, the tween runs from (2, 0, 4) to (2, 1, 4).
std::shared_ptr<ScaleAnimation> ScaleAxis(Smeltry::Transform* transform, int axis, float from, float to,
                                          float duration, EasingFunction easing) {
    // A null transform falls back to a scale of one here, which avoids reading through it; the
    // null pointer is still handed to the tween below.
    glm::vec3 start = transform ? transform->LocalScale() : glm::vec3(1.0f);
    // Both ends start as the same vector, so the two axes not overwritten below have equal start
    // and end values.
    glm::vec3 end = start;
    start[axis] = from;
    end[axis] = to;
    return Smeltry::MakePooled<ScaleAnimation>(transform, start, end, duration, std::move(easing));
}
}  // namespace

std::shared_ptr<ScaleAnimation> ScaleX(Smeltry::Transform* transform, float from, float to, float duration,
                                       EasingFunction easing) {
    return ScaleAxis(transform, 0, from, to, duration, std::move(easing));
}

std::shared_ptr<ScaleAnimation> ScaleY(Smeltry::Transform* transform, float from, float to, float duration,
                                       EasingFunction easing) {
    return ScaleAxis(transform, 1, from, to, duration, std::move(easing));
}

std::shared_ptr<ScaleAnimation> ScaleZ(Smeltry::Transform* transform, float from, float to, float duration,
                                       EasingFunction easing) {
    return ScaleAxis(transform, 2, from, to, duration, std::move(easing));
}

}  // namespace VORN::Tween::TransformAnimationExtensions
