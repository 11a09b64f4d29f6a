/*
 * Builds preset tweens from pooled objects, with most timings and easings fixed here. Panel and
 * graphic presets collect their parts in a ParalleledAnimation so that they run together, text
 * presets configure a cascade over the characters, and plain scale presets go straight to the
 * transform helpers. The crawls defer building their cascade until the tween starts, whereas
 * SwipeFade reads size, scale and position as soon as it is called.
 */
#include "foundation/tween/common_animations.h"

#include "engine/object/block_pool.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/transform_animation_extensions.h"

namespace Grimhollow::Utils::Animation {

namespace {

using VORN::Tween::DelegateAnimation;
using VORN::Tween::ParalleledAnimation;
using VORN::Tween::ScaleAnimation;
using VORN::Tween::Easings::Ease;
namespace C = VORN::Tween::AnimationCollectionExtensions;
namespace T = VORN::Tween::TransformAnimationExtensions;

// For n characters a crawl lasts 0.5 + (n - 1) × 0.01 s, so seven take 0.56 s.
constexpr float kCrawlInterval = 0.01f;
constexpr float kCrawlCharacterDuration = 0.5f;

// The factory captures a reference rather than a raw pointer and resolves it at each start, since
// the text may have changed or gone by then. The zero offset leaves the characters in place, so
// the fade alone is visible.
std::shared_ptr<DelegateAnimation<OffsetAndFadeTextAnimation>> TextCrawl(
    Smeltry::Text* text, VORN::Tween::Easings::EasingFunction fade) {
    const Smeltry::Ref<Smeltry::Text> target(text);
    return Smeltry::MakePooled<DelegateAnimation<OffsetAndFadeTextAnimation>>([target, fade] {
        return Smeltry::MakePooled<OffsetAndFadeTextAnimation>(target.Get(), kCrawlInterval,
                                                               kCrawlCharacterDuration, glm::vec3(0.0f),
                                                               VORN::Tween::Easings::EasingFunction{}, fade);
    });
}

// Throws before anything is built; `name` is the caller's parameter name, reported in the
// exception.
Smeltry::Transform* TransformOf(Smeltry::Component* component, const char* name) {
    if (component == nullptr) throw Smeltry::ArgumentNullException(name);
    return component->GetTransform();
}

// The fade takes 0.15 s whatever `duration` is, so with the longer durations passed below the
// panel is opaque before its scaling ends.
std::shared_ptr<ParalleledAnimation> FadeInAndScale(Smeltry::CanvasGroup* canvasGroup, float from, float to,
                                                    float duration,
                                                    VORN::Tween::Easings::EasingFunction easing) {
    Smeltry::Transform* transform = TransformOf(canvasGroup, "canvasGroup");
    auto parallel = Smeltry::MakePooled<ParalleledAnimation>();
    C::Fade(*parallel, canvasGroup, 0.0f, 1.0f, 0.15f);
    C::Scale(*parallel, transform, from, to, duration, std::move(easing));
    return parallel;
}

}  // namespace

std::shared_ptr<ScaleAnimation> CommonAnimations::TextPop(Smeltry::Transform* transform) {
    // The ping-pong easing is back at 0 when the time is up, so the tween finishes at the first
    // scale, 1, and touches 2 half way.
    return T::Scale(transform, 1.0f, 2.0f, 0.15f, Ease::PingPong::Parabola);
}

std::shared_ptr<DelegateAnimation<OffsetAndFadeTextAnimation>> CommonAnimations::TextCrawlIn(
    Smeltry::Text* text) {
    return TextCrawl(text, Ease::Linear::None);
}

std::shared_ptr<DelegateAnimation<OffsetAndFadeTextAnimation>> CommonAnimations::TextCrawlOut(
    Smeltry::Text* text) {
    // Mirrors the linear fade: alpha starts at 1, is 0.5 half way and reaches 0 at the end of each
    // character's time.
    return TextCrawl(text, [](float t) { return 1.0f - t; });
}

std::shared_ptr<OffsetAndFadeTextAnimation> CommonAnimations::CascadingTextSwipeFade(Smeltry::Text* text) {
    // Both easings go below zero on purpose. The offset factor runs from Sine::Out(-1) = -1 up to
    // 0, so a character starts 0.75 below its place and ends on it. The fade runs from -1 to 1: it
    // is 0 at half time and 0.5 at three quarters, which keeps the first half invisible.
    return Smeltry::MakePooled<OffsetAndFadeTextAnimation>(
        text, 0.05f, 0.5f, glm::vec3(0.0f, 0.75f, 0.0f), [](float t) { return Ease::Sine::Out(t - 1.0f); },
        [](float t) { return -1.0f + 2.0f * t; });
}

std::shared_ptr<CustomCascadingTextAnimation> CommonAnimations::CascadingTextPop(Smeltry::Text* text,
                                                                                 float interval,
                                                                                 float duration,
                                                                                 float scaleModifier) {
    // The modifier is captured by value because the callback runs long after this call has
    // returned.
    return Smeltry::MakePooled<CustomCascadingTextAnimation>(
        [scaleModifier](TextMeshAnimationCharacterData& character, float, float characterProgress) {
            // Scaling starts from the original vertices each time, so the factors do not multiply
            // up from frame to frame.
            character.ResetVertices();
            // Cubic::Out brings the peak forward: it reaches 0.5, the top of the parabola, at a
            // progress of about 0.21. With a modifier of 0.5 the scale is then 1.5, and it is 1 at
            // both ends.
            const float scale =
                1.0f + scaleModifier * Ease::PingPong::Parabola(Ease::Cubic::Out(characterProgress));
            character.ScaleVertices(glm::vec3(scale));
        },
        text, interval, duration, Smeltry::VertexDataUpdateFlags::Positions);
}

std::shared_ptr<ParalleledAnimation> CommonAnimations::SwipeFade(Smeltry::Graphic* graphic,
                                                                 const glm::vec3& direction) {
    Smeltry::Transform* transform = TransformOf(graphic, "graphic");
    const auto* rect = graphic->GetTrellin()->GetComponent<Smeltry::RectTransform>();
    // Without a RectTransform the size is zero, so a direction in the x-y plane gives a fade with
    // no slide.
    const glm::vec2 size = rect ? rect->sizeDelta() : glm::vec2(0.0f);
    const glm::vec3 scale = transform->LossyScale();
    const glm::vec3 to = transform->LocalPosition();
    // For a 200 × 50 rectangle at world scale 2, direction (0, 1, 0) starts 100 units above the
    // resting place. The z factor is 1, so a z direction counts in plain units.
    const glm::vec3 from = to + direction * glm::vec3(size.x * scale.x, size.y * scale.y, 1.0f);

    auto parallel = Smeltry::MakePooled<ParalleledAnimation>();
    C::Enable(*parallel, graphic, true);
    C::Fade(*parallel, graphic, 0.0f, 1.0f, 0.5f, Ease::Circ::In);
    C::MoveLocal(*parallel, transform, from, to, 0.5f, Ease::Cubic::Out);
    return parallel;
}

std::shared_ptr<ParalleledAnimation> CommonAnimations::SwipeFadeDown(Smeltry::Graphic* graphic) {
    // Starts one height above and moves down.
    return SwipeFade(graphic, glm::vec3(0.0f, 1.0f, 0.0f));
}

std::shared_ptr<ParalleledAnimation> CommonAnimations::SwipeFadeRight(Smeltry::Graphic* graphic) {
    // Starts one width to the left and moves right.
    return SwipeFade(graphic, glm::vec3(-1.0f, 0.0f, 0.0f));
}

std::shared_ptr<ParalleledAnimation> CommonAnimations::FadeIn(Smeltry::Graphic* graphic) {
    auto parallel = Smeltry::MakePooled<ParalleledAnimation>();
    C::Enable(*parallel, graphic, true);
    C::Fade(*parallel, graphic, 0.0f, 1.0f, 0.2f);
    return parallel;
}

std::shared_ptr<ParalleledAnimation> CommonAnimations::FadeIn(Smeltry::CanvasGroup* canvasGroup) {
    auto parallel = Smeltry::MakePooled<ParalleledAnimation>();
    C::Enable(*parallel, canvasGroup, true);
    C::Fade(*parallel, canvasGroup, 0.0f, 1.0f, 0.2f);
    return parallel;
}

std::shared_ptr<ParalleledAnimation> CommonAnimations::FadeInAndScaleDownToOne(
    Smeltry::CanvasGroup* canvasGroup) {
    return FadeInAndScale(canvasGroup, 1.5f, 1.0f, 0.4f, {});
}

std::shared_ptr<ParalleledAnimation> CommonAnimations::FadeInAndScaleUpToOne(
    Smeltry::CanvasGroup* canvasGroup) {
    // The fade ends at 0.15 s, 60% of the way through the bounce.
    return FadeInAndScale(canvasGroup, 0.0f, 1.0f, 0.25f, Ease::Bounce::Out);
}

std::shared_ptr<ParalleledAnimation> CommonAnimations::FadeInAndScaleUpToValue(
    Smeltry::CanvasGroup* canvasGroup, float targetValue) {
    return FadeInAndScale(canvasGroup, 0.0f, targetValue, 0.25f, Ease::Sine::InOut);
}

std::shared_ptr<ScaleAnimation> CommonAnimations::ScaleDownToOneFromValue(Smeltry::Transform* transform,
                                                                          float initialValue) {
    // Goes through ScaleX, so y and z keep their current scale.
    return T::ScaleX(transform, initialValue, 1.0f, 0.1f, Ease::Sine::InOut);
}

std::shared_ptr<ScaleAnimation> CommonAnimations::ScaleXUpToOne(Smeltry::Transform* transform) {
    return T::ScaleX(transform, 0.0f, 1.0f, 0.4f, Ease::Bounce::Out);
}

}  // namespace Grimhollow::Utils::Animation
