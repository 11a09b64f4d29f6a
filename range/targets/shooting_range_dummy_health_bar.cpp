/*
 * Shows a dummy's health after each hit by listening to its pool's two events. A hit sets the fill
 * width at once, sends the chase bar sliding after it, then pops the frame up or restarts its hide
 * timer. Show and Hide share that timer and two animations, and each checks what is playing so
 * that repeated hits do not restart the pop-up. A kill empties both bars and sends a visible frame
 * away early.
 */
#include "range/targets/shooting_range_dummy_health_bar.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/hud/hud_tween.h"
#include "ingame_ui/hud/zombie_health_damage_text_controller.h"
#include "range/targets/shooting_range_dummy_health.h"

namespace Grimhollow::ShootingRange {

namespace {
namespace HealthBarBuild = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;
}  // namespace

ShootingRangeDummyHealthBar::ShootingRangeDummyHealthBar() = default;
ShootingRangeDummyHealthBar::~ShootingRangeDummyHealthBar() = default;

void ShootingRangeDummyHealthBar::Describe(Smeltry::TypeBuilder<ShootingRangeDummyHealthBar>& t) {
    t.Field("health", &ShootingRangeDummyHealthBar::health);
    t.Field("barFill", &ShootingRangeDummyHealthBar::barFill);
    t.Field("barChase", &ShootingRangeDummyHealthBar::barChase);
    t.Field("barFrame", &ShootingRangeDummyHealthBar::barFrame);
    t.Field("damageTextController", &ShootingRangeDummyHealthBar::damageTextController);
    t.Field("hideTimeout", &ShootingRangeDummyHealthBar::hideTimeout);
    t.Field("chaseDuration", &ShootingRangeDummyHealthBar::chaseDuration);
    t.Field("fillRange", &ShootingRangeDummyHealthBar::fillRange);
    t.Field("minorDamageColor", &ShootingRangeDummyHealthBar::minorDamageColor);
    t.Field("normalDamageColor", &ShootingRangeDummyHealthBar::normalDamageColor);
    t.Field("criticalDamageColor", &ShootingRangeDummyHealthBar::criticalDamageColor);
}

// Without a frame sprite the component's own object is shown and hidden instead.
Smeltry::Trellin* ShootingRangeDummyHealthBar::Frame() const {
    const Smeltry::SpriteRenderer* frame = barFrame.Get();
    return frame != nullptr ? frame->GetTrellin() : GetTrellin();
}

bool ShootingRangeDummyHealthBar::IsFrameVisible() const {
    return Frame()->ActiveSelf();
}

void ShootingRangeDummyHealthBar::Awake() {
    Smeltry::Trellin* frame = Frame();
    Smeltry::Transform* frameTransform = frame->GetTransform();
    // A pop of 0.17 s in all: the frame is switched on, swells to 1.1 and settles at 1.
    showAnimation = Gameplay::UI::MakeUnscaledAnimation<VORN::Tween::SequencedAnimation>();
    HealthBarBuild::Activate(*showAnimation, frame, true);
    HealthBarBuild::ScaleTo(*showAnimation, frameTransform, glm::vec3(1.1f, 1.1f, 1.0f), 0.05f,
                            &Ease::Quad::Out);
    HealthBarBuild::ScaleTo(*showAnimation, frameTransform, glm::vec3(1.0f), 0.12f, &Ease::Back::Out);
    hideAnimation = Gameplay::UI::MakeUnscaledAnimation<VORN::Tween::SequencedAnimation>();
    HealthBarBuild::Wait(*hideAnimation, 0.2f);
    HealthBarBuild::ScaleTo(*hideAnimation, frameTransform, glm::vec3(1.1f, 0.0f, 1.0f), 0.25f,
                            &Ease::Circ::InOut);
    // Comes last in the sequence, so the frame still counts as visible during the 0.2 s wait and
    // the 0.25 s shrink.
    HealthBarBuild::Activate(*hideAnimation, frame, false);
    chaseAnimation = std::make_shared<VORN::Tween::CustomAnimation<>>(
        [this](float progress) {
            // Remembers how far the slide has come, so that a hit landing in the middle of it can
            // go on from there.
            chaseProgress = progress;
            UpdateBarVisual(barChase.Get(), progress);
        },
        1.0f, 0.0f, chaseDuration, &Ease::Circ::Out);
    chaseAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());

    const Smeltry::SpriteRenderer* frameSprite = barFrame.Get();
    // Taken from the frame once. UpdateBarVisual changes widths only and gives the fill and chase
    // this height each time.
    barHeight = frameSprite != nullptr ? frameSprite->size().y : 0.0f;
    hideAnimation->FastForward();
    hideTimer.SetDuration(hideTimeout);
    frame->SetActive(false);
    if (ShootingRangeDummyHealth* pool = health.Get()) {
        healthSubscriptions.Add(pool->OnKilled.Subscribe(this, &ShootingRangeDummyHealthBar::HandleKilled));
        healthSubscriptions.Add(pool->OnDamaged.Subscribe(this, &ShootingRangeDummyHealthBar::HandleDamaged));
    }
}

void ShootingRangeDummyHealthBar::OnDestroy() {
    // The subscriptions, the chase callback and the timer callback all refer to this object, so
    // they are ended before it goes.
    healthSubscriptions.Clear();
    Gameplay::UI::AbortIfSet(showAnimation);
    Gameplay::UI::AbortIfSet(hideAnimation);
    Gameplay::UI::AbortIfSet(chaseAnimation);
    hideTimer.Stop();
}

void ShootingRangeDummyHealthBar::UpdateBarVisual(Smeltry::SpriteRenderer* sprite, float progress) const {
    // With the default range of 0.025 to 0.6, a progress of 0.4 gives a width of 0.255, and an
    // empty bar keeps a sliver of 0.025.
    if (sprite != nullptr) sprite->SetSize({fillRange.Lerp(progress), barHeight});
}

void ShootingRangeDummyHealthBar::PlayBarAnimations(float progress,
                                                    const Gameplay::Damage::DamageInfo& info) {
    UpdateBarVisual(barFill.Get(), progress);
    if (Smeltry::SpriteRenderer* chase = barChase.Get()) {
        // Critical is tested first, so a hit flagged both critical and minor takes the critical
        // colour.
        chase->SetColor(info.IsCriticalHit ? criticalDamageColor
                        : info.IsMinorHit  ? minorDamageColor
                                           : normalDamageColor);
    }
    // Replaces the ends given in Awake. If a hit brings health to 0.4 while the chase is still
    // passing 0.7, it slides from 0.7 to 0.4 without jumping back.
    chaseAnimation->SetFrom(chaseProgress);
    chaseAnimation->SetTo(progress);
    chaseAnimation->Play();
}

void ShootingRangeDummyHealthBar::HandleDamaged(const Gameplay::Damage::DamageInfo& info) {
    const ShootingRangeDummyHealth* pool = health.Get();
    const float maxHealth = pool != nullptr ? pool->MaxHealth() : 0.0f;
    // A maximum of zero or a missing pool gives an empty bar and avoids the division.
    PlayBarAnimations(maxHealth > 0.0f ? pool->CurrentHealth() / maxHealth : 0.0f, info);
    Show();
    if (auto* numbers = damageTextController.Get())
        numbers->PlayNextDamageTextAnimation(info.DamageDealt, info.IsCriticalHit, info.IsMinorHit);
}

void ShootingRangeDummyHealthBar::Show(Smeltry::Action onComplete) {
    // Each hit gives the bar its full timeout again, even when the frame is already up and nothing
    // else is to be done.
    if (hideTimer.IsRunning()) hideTimer.Reset();
    // An early return drops onComplete; it is handed on only when this call starts the pop-up.
    if ((IsFrameVisible() || showAnimation->IsPlaying()) && !hideAnimation->IsPlaying()) return;
    // Left running, the hide would end by switching off the frame that is about to be shown.
    hideAnimation->Abort();
    showAnimation->Play(std::move(onComplete));
    hideTimer.Start([this] { Hide(); });
}

void ShootingRangeDummyHealthBar::Hide() {
    // Does nothing when the frame is hidden or on its way out, so the timer and a kill may both
    // ask for it.
    if (!IsFrameVisible() || hideAnimation->IsPlaying()) return;
    hideTimer.Stop();
    if (showAnimation->IsPlaying()) {
        // The bar finishes popping up, then hides.
        showAnimation->Abort();
        showAnimation->Play([this] { Hide(); });
    } else {
        hideAnimation->Play();
    }
}

void ShootingRangeDummyHealthBar::HandleKilled(const Gameplay::Damage::DamageInfo& info) {
    // TakeDamage raises OnDamaged first, so this same hit has already set the bars once. An
    // overkill made that fraction negative, and here it becomes exactly 0.
    PlayBarAnimations(0.0f, info);
    if (IsFrameVisible()) {
        Hide();
    } else {
        Show([this] { Hide(); });
    }
}

}  // namespace Grimhollow::ShootingRange
