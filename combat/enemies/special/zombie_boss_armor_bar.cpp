/*
 * Draws one armour bar by resizing sprites: PlayAnimation sets the fill's width at once and sends
 * the chase's width after it through a tween. Awake builds that tween and reads the bars' height
 * from the frame, so it has to run before the first PlayAnimation.
 */
#include "combat/enemies/special/zombie_boss_armor_bar.h"

#include "foundation/tween/custom_animation.h"
#include "foundation/tween/ease.h"

namespace Grimhollow::Gameplay::Enemies {

ZombieBossArmorBar::ZombieBossArmorBar() = default;
ZombieBossArmorBar::~ZombieBossArmorBar() = default;

void ZombieBossArmorBar::Describe(Smeltry::TypeBuilder<ZombieBossArmorBar>& t) {
    t.Field("barFill", &ZombieBossArmorBar::barFill);
    t.Field("barChase", &ZombieBossArmorBar::barChase);
    t.Field("barFrame", &ZombieBossArmorBar::barFrame);
    t.Field("chaseDuration", &ZombieBossArmorBar::chaseDuration);
    t.Field("fillRange", &ZombieBossArmorBar::fillRange);
}

void ZombieBossArmorBar::Awake() {
    if (const Smeltry::SpriteRenderer* frame = barFrame.Get()) barHeight = frame->size().y;
    chaseAnimation = std::make_unique<VORN::Tween::CustomAnimation<void>>(
        [this](float v) {
            chaseProgress = v;
            SetWidth(barChase.Get(), v);
        },
        1.0f, 1.0f, chaseDuration, &VORN::Tween::Easings::Ease::Circ::Out);
}

void ZombieBossArmorBar::PlayAnimation(float value) {
    progress = value;
    SetWidth(barFill.Get(), value);
    if (chaseAnimation == nullptr) return;
    if (chaseAnimation->IsPlaying()) chaseAnimation->Abort();
    // A hit during a chase goes on from the width now shown: with the chase at 0.8 and a new value
    // of 0.4, it runs from 0.8 to 0.4 without a jump.
    chaseAnimation->SetFrom(chaseProgress);
    chaseAnimation->SetTo(value);
    chaseAnimation->Play();
}

// Interpolates over fillRange: with the default range, 0.5 gives 0.025 + 0.575 * 0.5 = 0.3125.
void ZombieBossArmorBar::SetWidth(Smeltry::SpriteRenderer* bar, float value) const {
    if (bar != nullptr)
        bar->SetSize({fillRange.From() + (fillRange.To() - fillRange.From()) * value, barHeight});
}

void ZombieBossArmorBar::OnDestroy() {
    // The tween's callback captures this, so it must not outlive the bar.
    if (chaseAnimation != nullptr && chaseAnimation->IsPlaying()) chaseAnimation->Abort();
}

}  // namespace Grimhollow::Gameplay::Enemies
