/*
 * Builds pooled tweens for rect transforms, renderers and UI objects. Functions that are given
 * both ends create the animation at once. Those given only the end value return a delegate around
 * a factory, which reads the start value from the target when it runs, so a tween can begin from
 * whatever state earlier ones left behind. Each factory holds its target through a Ref and
 * resolves it with Alive before touching it.
 */
#include "foundation/tween/rect_transform_animation_extensions.h"

#include "engine/object/block_pool.h"
#include "foundation/tween/renderer_animation_extensions.h"
#include "foundation/tween/target_access.h"
#include "foundation/tween/ui_component_animation_extensions.h"

namespace VORN::Tween {

using detail::Alive;
using Easings::EasingFunction;

namespace RectTransformAnimationExtensions {

std::shared_ptr<MoveAnimation> MoveAnchor(Smeltry::RectTransform* rectTransform, const glm::vec3& from,
                                          const glm::vec3& to, float duration, EasingFunction easing) {
    // The easing was taken by value, so this call owns it and can move it on.
    return Smeltry::MakePooled<MoveAnimation>(rectTransform, from, to, duration, std::move(easing));
}

}  // namespace RectTransformAnimationExtensions

namespace RendererAnimationExtensions {

std::shared_ptr<SpriteRendererFadeAnimation> Fade(Smeltry::SpriteRenderer* renderer, float from, float to,
                                                  float duration, EasingFunction easing) {
    return Smeltry::MakePooled<SpriteRendererFadeAnimation>(renderer, from, to, duration, std::move(easing));
}

std::shared_ptr<DelegateAnimation<SpriteRendererFadeAnimation>> FadeTo(Smeltry::SpriteRenderer* renderer,
                                                                       float to, float duration,
                                                                       EasingFunction easing) {
    // The lambda names target and not renderer, so its [=] capture holds the Ref and leaves the
    // raw pointer out.
    const Smeltry::Ref<Smeltry::SpriteRenderer> target(renderer);
    return Smeltry::MakePooled<DelegateAnimation<SpriteRendererFadeAnimation>>([=] {
        // This has to come before the colour is read, since the renderer may have been destroyed
        // between the FadeTo call and the run of the factory.
        Smeltry::SpriteRenderer& r = Alive(target, "SpriteRenderer");
        // With an alpha of 0.4 at this moment and a target of 1, the tween runs from 0.4 to 1,
        // whatever the alpha was when FadeTo was called. The easing is copied, not moved: captures
        // are const here, and the factory keeps its own for another run.
        return Smeltry::MakePooled<SpriteRendererFadeAnimation>(&r, r.color().a, to, duration, easing);
    });
}

std::shared_ptr<DelegateAnimation<BlendShapeAnimation>> BlendTo(Smeltry::SkinnedMeshRenderer* renderer,
                                                                int index, float to, float duration,
                                                                EasingFunction easing) {
    const Smeltry::Ref<Smeltry::SkinnedMeshRenderer> target(renderer);
    return Smeltry::MakePooled<DelegateAnimation<BlendShapeAnimation>>([=] {
        Smeltry::SkinnedMeshRenderer& r = Alive(target, "SkinnedMeshRenderer");
        // A bad index makes an invalid tween, which the delegate refuses to play.
        const float from = index >= 0 && index < r.BlendShapeCount() ? r.GetBlendShapeWeight(index) : 0.0f;
        // The index is passed on unchanged. With three shapes, index 2 reads its weight, while 3
        // or -1 skips the read, starts from 0 and leaves the animation to be judged invalid.
        return Smeltry::MakePooled<BlendShapeAnimation>(&r, index, from, to, duration, easing);
    });
}

}  // namespace RendererAnimationExtensions

namespace UIComponentAnimationExtensions {

std::shared_ptr<UIFadeAnimation> Fade(Smeltry::Graphic* graphic, float from, float to, float duration,
                                      EasingFunction easing) {
    return Smeltry::MakePooled<UIFadeAnimation>(graphic, from, to, duration, std::move(easing));
}

std::shared_ptr<DelegateAnimation<UIFadeAnimation>> FadeTo(Smeltry::Graphic* graphic, float to,
                                                           float duration, EasingFunction easing) {
    const Smeltry::Ref<Smeltry::Graphic> target(graphic);
    return Smeltry::MakePooled<DelegateAnimation<UIFadeAnimation>>([=] {
        Smeltry::Graphic& g = Alive(target, "Graphic");
        return Smeltry::MakePooled<UIFadeAnimation>(&g, g.color().a, to, duration, easing);
    });
}

// Gives the same animation type as the Graphic overload, so callers can hold either result in one
// kind of pointer.
std::shared_ptr<UIFadeAnimation> Fade(Smeltry::CanvasGroup* canvasGroup, float from, float to, float duration,
                                      EasingFunction easing) {
    return Smeltry::MakePooled<UIFadeAnimation>(canvasGroup, from, to, duration, std::move(easing));
}

std::shared_ptr<DelegateAnimation<UIColorFadeAnimation>> ColorFadeTo(Smeltry::Graphic* graphic,
                                                                     const Smeltry::Color& to, float duration,
                                                                     EasingFunction easing) {
    const Smeltry::Ref<Smeltry::Graphic> target(graphic);
    return Smeltry::MakePooled<DelegateAnimation<UIColorFadeAnimation>>([=] {
        Smeltry::Graphic& g = Alive(target, "Graphic");
        // The whole colour is the start value, alpha included, where FadeTo reads the alpha alone.
        return Smeltry::MakePooled<UIColorFadeAnimation>(&g, g.color(), to, duration, easing);
    });
}

}  // namespace UIComponentAnimationExtensions

}  // namespace VORN::Tween
