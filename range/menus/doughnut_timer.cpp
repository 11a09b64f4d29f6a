/*
 * Fades a ring's two sprites in and out and moves its mask towards a progress value. Awake builds
 * the tweens once, Start makes the ring unseen, and Show and Hide then replay them. The tweens
 * share the sprites' alpha, so Show and Hide abort the others before playing their own.
 */
#include "range/menus/doughnut_timer.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/renderer_animation_extensions.h"

namespace Grimhollow::ShootingRange {

namespace {
namespace RingBuild = VORN::Tween::AnimationCollectionExtensions;

// Changes alpha alone and keeps the sprite's red, green and blue. A missing sprite is ignored.
void SetRingAlpha(Smeltry::SpriteRenderer* sprite, float alpha) {
    if (sprite == nullptr) return;
    Smeltry::Color color = sprite->color();
    color.a = alpha;
    sprite->SetColor(color);
}
}  // namespace

DoughnutTimer::DoughnutTimer() = default;
DoughnutTimer::~DoughnutTimer() = default;

void DoughnutTimer::Describe(Smeltry::TypeBuilder<DoughnutTimer>& t) {
    t.Field("timerBase", &DoughnutTimer::timerBase);
    t.Field("timerFill", &DoughnutTimer::timerFill);
    t.Field("mask", &DoughnutTimer::mask);
    t.Method("Show", &DoughnutTimer::Show);
    t.Method("Hide", &DoughnutTimer::Hide);
    t.Method("UpdateProgress", &DoughnutTimer::UpdateProgress);
}

// A missing sprite is left out of both groups, so the other one still fades. Without a fill,
// flashing stays null, hence the null checks before its use.
void DoughnutTimer::Awake() {
    auto in = std::make_shared<VORN::Tween::ParalleledAnimation>();
    auto out = std::make_shared<VORN::Tween::ParalleledAnimation>();
    for (Smeltry::SpriteRenderer* sprite : {timerBase.Get(), timerFill.Get()}) {
        if (sprite == nullptr) continue;
        RingBuild::FadeTo(*in, sprite, 1.0f, FADE_DURATION);
        RingBuild::FadeTo(*out, sprite, 0.0f, FADE_DURATION);
    }
    fadeIn = in;
    fadeOut = out;
    if (Smeltry::SpriteRenderer* fill = timerFill.Get())
        flashing = VORN::Tween::RendererAnimationExtensions::Fade(
            fill, 0.5f, 1.0f, 1.0f, &VORN::Tween::Easings::Ease::PingPong::Sine);
}

void DoughnutTimer::Start() {
    SetRingAlpha(timerBase.Get(), 0.0f);
    SetRingAlpha(timerFill.Get(), 0.0f);
}

// Stops the tweens so that none goes on changing sprites after the ring is destroyed.
void DoughnutTimer::OnDestroy() {
    for (const auto& tween : {fadeIn, fadeOut, flashing})
        if (tween) tween->Abort();
}

void DoughnutTimer::Show() {
    if (flashing) flashing->Abort();
    if (fadeOut) fadeOut->Abort();
    if (fadeIn) fadeIn->Play();
}

void DoughnutTimer::Hide() {
    if (flashing) flashing->Abort();
    if (fadeIn) fadeIn->Abort();
    if (fadeOut) fadeOut->Play();
}

void DoughnutTimer::UpdateProgress(float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    // Updates come repeatedly, so a flash already running is left alone instead of restarted. Show
    // and Hide are what stop it.
    if (progress > 0.0f && flashing && !flashing->IsPlaying()) flashing->Play();
    Smeltry::SpriteMask* cut = mask.Get();
    if (cut == nullptr) return;
    const float moved = Smeltry::Mathf::Lerp(cut->alphaCutoff(), progress, 0.75f);
    // Moving three quarters of the way nears zero without landing on it, so a small rest is
    // snapped: from 0.0005 towards 0 gives 0.000125, which becomes 0.
    cut->SetAlphaCutoff(moved < 0.001f ? 0.0f : moved);
}

}  // namespace Grimhollow::ShootingRange
