/*
 * Drives a health bar over one zombie: a hit sets the fill at once, a second bar chases it down,
 * and damage numbers or words appear beside it. Awake prepares the show, hide and chase animations
 * and leaves the frame hidden. Damage and death events then move the bars and open the frame,
 * while a timer closes it again. Cool-shot events reach every bar's service subscription, so each
 * handler first checks that the event concerns its own zombie. Show and Hide work from the frame's
 * active state and the playing animations, without a separate visible flag.
 */
#include "ingame_ui/hud/zombie_health_bar.h"

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/weapons/bullet.h"
#include "core/config/perk_type.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/transform_utils.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/hud/css_text.h"
#include "ingame_ui/hud/hud_tween.h"
#include "ingame_ui/hud/zombie_health_damage_text_controller.h"
#include "mission/session/i_loadout_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::UI::Gameplay {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

ZombieHealthBar::ZombieHealthBar() = default;
ZombieHealthBar::~ZombieHealthBar() = default;

void ZombieHealthBar::Describe(Smeltry::TypeBuilder<ZombieHealthBar>& t) {
    t.Inject("coolShotService", &ZombieHealthBar::coolShotService);
    t.Inject("loadoutService", &ZombieHealthBar::loadoutService);
    t.Field("health", &ZombieHealthBar::health);
    t.Field("barFill", &ZombieHealthBar::barFill);
    t.Field("barChase", &ZombieHealthBar::barChase);
    t.Field("barFrame", &ZombieHealthBar::barFrame);
    t.Field("damageTextController", &ZombieHealthBar::damageTextController);
    t.Field("cssText", &ZombieHealthBar::cssText);
    t.Field("hideTimeout", &ZombieHealthBar::hideTimeout);
    t.Field("chaseDuration", &ZombieHealthBar::chaseDuration);
    t.Field("fillRange", &ZombieHealthBar::fillRange);
    t.Field("minorDamageColor", &ZombieHealthBar::minorDamageColor);
    t.Field("normalDamageColor", &ZombieHealthBar::normalDamageColor);
    t.Field("criticalDamageColor", &ZombieHealthBar::criticalDamageColor);
}

// Falls back to the bar's own object when no frame sprite is set, so callers get something to show
// and hide either way.
Smeltry::Trellin* ZombieHealthBar::Frame() const {
    Smeltry::SpriteRenderer* frame = barFrame.Get();
    return frame != nullptr ? frame->GetTrellin() : GetTrellin();
}

bool ZombieHealthBar::IsFrameVisible() const {
    return Frame()->ActiveSelf();
}

// Null when there is no health component, so callers must rule out a null zombie before comparing:
// two nulls would count as a match.
Enemies::ZombieRig* ZombieHealthBar::OwnZombie() const {
    const Enemies::ZombieHealth* zombieHealth = health.Get();
    return zombieHealth != nullptr ? zombieHealth->ZombieRig() : nullptr;
}

void ZombieHealthBar::Awake() {
    Smeltry::Trellin* frame = Frame();
    Smeltry::Transform* frameTransform = frame->GetTransform();
    showAnimation = MakeUnscaledAnimation<VORN::Tween::SequencedAnimation>();
    Build::Activate(*showAnimation, frame, true);
    // The frame overshoots to 1.1 in 0.05 s and settles at 1 in another 0.12 s, a pop of 0.17 s in
    // all.
    Build::ScaleTo(*showAnimation, frameTransform, glm::vec3(1.1f, 1.1f, 1.0f), 0.05f, &Ease::Quad::Out);
    Build::ScaleTo(*showAnimation, frameTransform, glm::vec3(1.0f), 0.12f, &Ease::Back::Out);
    hideAnimation = MakeUnscaledAnimation<VORN::Tween::SequencedAnimation>();
    // A short hold, then the frame is squashed flat: 0.2 + 0.25 = 0.45 s. Deactivation is the last
    // step because the squash would not be seen on an inactive frame.
    Build::Wait(*hideAnimation, 0.2f);
    Build::ScaleTo(*hideAnimation, frameTransform, glm::vec3(1.1f, 0.0f, 1.0f), 0.25f, &Ease::Circ::InOut);
    Build::Activate(*hideAnimation, frame, false);
    // The callback records how far the chase has come, so the next hit can carry on from there.
    // The range 1 to 0 is just a start; PlayBarAnimations sets both ends before each play. The
    // duration is read once, here.
    chaseAnimation = std::make_shared<VORN::Tween::CustomAnimation<>>(
        [this](float progress) {
            chaseProgress = progress;
            UpdateBarVisual(barChase.Get(), progress);
        },
        1.0f, 0.0f, chaseDuration, &Ease::Circ::Out);
    // Set by hand because this animation is not made through MakeUnscaledAnimation like the other
    // two.
    chaseAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());

    const Smeltry::SpriteRenderer* frameSprite = barFrame.Get();
    // The fill and chase bars take their height from the frame sprite, or 0 without one; later
    // updates change just their width.
    barHeight = frameSprite != nullptr ? frameSprite->size().y : 0.0f;
    // Puts the frame in its squashed end pose, so that the first pop grows from flat as later ones
    // do.
    hideAnimation->FastForward();
    hideTimer.SetDuration(hideTimeout);
    frame->SetActive(false);
}

void ZombieHealthBar::HandleDependencyInjectionComplete() {
    sessionSubscriptions.Clear();
    // With this perk nothing is subscribed, so no hit, death or cool shot opens the bar. A missing
    // loadout service counts as not having the perk.
    if (loadoutService.Get() != nullptr && loadoutService->HasPerk(Config::PerkType::HardMode)) return;
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get()) {
        sessionSubscriptions.Add(
            coolShots->OnCssTriggered.Subscribe(this, &ZombieHealthBar::HandleCssTriggered));
        sessionSubscriptions.Add(
            coolShots->OnDunderkinPenalty.Subscribe(this, &ZombieHealthBar::HandlePenalty));
        sessionSubscriptions.Add(
            coolShots->OnDunderkinBonus.Subscribe(this, &ZombieHealthBar::HandleDunderkinBonus));
    }
    if (Enemies::ZombieHealth* zombieHealth = health.Get()) {
        sessionSubscriptions.Add(zombieHealth->OnKilled.Subscribe(this, &ZombieHealthBar::HandleDeath));
        sessionSubscriptions.Add(
            zombieHealth->OnDamaged.Subscribe(this, &ZombieHealthBar::HandleDamageReceived));
    }
}

void ZombieHealthBar::UpdateBarVisual(Smeltry::SpriteRenderer* sprite, float progress) {
    // Progress is mapped linearly onto the width range: with a range from 0 to 2, progress 0.25
    // gives a width of 0.5.
    if (sprite != nullptr) sprite->SetSize({fillRange.Lerp(progress), barHeight});
}

void ZombieHealthBar::PlayBarAnimations(float progress, const Damage::ZombieDamageInfo& info) {
    UpdateBarVisual(barFill.Get(), progress);
    if (Smeltry::SpriteRenderer* chase = barChase.Get()) {
        const Damage::DamageInfo& damage = info.DamageInfo;
        // A critical hit takes precedence over a minor one if both flags are set.
        chase->SetColor(damage.IsCriticalHit ? criticalDamageColor
                        : damage.IsMinorHit  ? minorDamageColor
                                             : normalDamageColor);
    }
    // Starts from the drawn position, not from the previous target. If health falls to 0.6 and
    // then to 0.4 while the chase is still at 0.7, the fill jumps to 0.4 and the chase runs from
    // 0.7 to 0.4 without a jump.
    chaseAnimation->SetFrom(chaseProgress);
    chaseAnimation->SetTo(progress);
    chaseAnimation->Play();
}

void ZombieHealthBar::HandleDamageReceived(const Damage::ZombieDamageInfo& info) {
    // A dodged hit shows its word and nothing else: the bars, the frame and the damage numbers
    // stay as they are.
    if (info.IsDodged) {
        if (CssText* word = cssText.Get()) word->PlayDodgedAnimation();
        return;
    }
    const Enemies::ZombieHealth* zombieHealth = health.Get();
    const float maxHealth = zombieHealth != nullptr ? zombieHealth->MaxHealth() : 0.0f;
    // A missing health component gives a maximum of 0, so this one test prevents both a null
    // access and a division by zero. With 30 of 120 left the result is 0.25.
    PlayBarAnimations(maxHealth > 0.0f ? zombieHealth->CurrentHealth() / maxHealth : 0.0f, info);
    const Damage::DamageInfo& damage = info.DamageInfo;
    // The other pellets of one shell add to the number the first one made.
    if (info.Bullet != nullptr && !shots.Pass(info.DetonationId)) {
        // These pellets have already moved the bars above, but they return before Show and so do
        // not touch the hide timer.
        if (ZombieHealthDamageTextController* numbers = damageTextController.Get()) {
            numbers->UpdateCurrentDamageText(damage.DamageDealt, damage.IsCriticalHit);
        }
        return;
    }
    Show();
    if (ZombieHealthDamageTextController* numbers = damageTextController.Get()) {
        numbers->PlayNextDamageTextAnimation(damage.DamageDealt, damage.IsCriticalHit, damage.IsMinorHit);
    }
}

void ZombieHealthBar::Show(Smeltry::Action onComplete) {
    // Comes before the early return so that a hit on a bar already open still resets its running
    // timer.
    if (hideTimer.IsRunning()) hideTimer.Reset();
    // An open or opening bar is left alone, and the callback is then dropped unused. A bar that is
    // closing passes this test and is opened again.
    if ((IsFrameVisible() || showAnimation->IsPlaying()) && !hideAnimation->IsPlaying()) return;
    hideAnimation->Abort();
    showAnimation->Play(std::move(onComplete));
    // Counted from the start of the pop, not from its end.
    hideTimer.Start([this] { Hide(); });
}

void ZombieHealthBar::Hide() {
    // Keeps a second request from restarting a hide already under way.
    if (!IsFrameVisible() || hideAnimation->IsPlaying()) return;
    // Stopped here because Hide can also come from a death, and the timer would otherwise fire
    // later for a bar already closing.
    hideTimer.Stop();
    if (showAnimation->IsPlaying()) {
        // The bar finishes popping up, then hides.
        showAnimation->Play([this] { Hide(); });
    } else {
        hideAnimation->Play();
    }
}

void ZombieHealthBar::HandleDeath(const Damage::ZombieDamageInfo& info) {
    // The bar stays where the zombie died while the body falls away.
    Utils::TransformUtils::DetatchFromParent(GetTransform(), true);
    PlayBarAnimations(0.0f, info);
    // An open bar starts closing at once. A hidden one, as after a kill in one hit, pops up first
    // so the emptying bar is seen, then hides when the pop completes without waiting for the
    // timeout.
    if (IsFrameVisible()) {
        Hide();
    } else {
        Show([this] { Hide(); });
    }
}

void ZombieHealthBar::HandleCssTriggered(const CoolShots::CoolShotInfo& info) {
    // Skips events without an ability, which have no word to show, as well as those for other
    // zombies.
    if (info.CssAbility == Config::CoolShotAbility::None || info.ZombieRig == nullptr ||
        info.ZombieRig != OwnZombie()) {
        return;
    }
    if (CssText* word = cssText.Get()) word->PlayCssAnimation(info.CssAbility);
}

void ZombieHealthBar::HandlePenalty(Enemies::ZombieRig* zombie, float seconds) {
    if (zombie == nullptr || zombie != OwnZombie()) return;
    if (CssText* word = cssText.Get()) word->PlayPenaltyAnimation(seconds);
}

void ZombieHealthBar::HandleDunderkinBonus(Enemies::ZombieRig* zombie, float seconds) {
    if (zombie == nullptr || zombie != OwnZombie()) return;
    if (CssText* word = cssText.Get()) word->PlayBonusAnimation(seconds);
}

void ZombieHealthBar::OnDestroy() {
    // The timer and several animation callbacks capture this component, so they must be stopped
    // before it goes.
    AbortIfSet(showAnimation);
    AbortIfSet(hideAnimation);
    AbortIfSet(chaseAnimation);
    hideTimer.Stop();
}

}  // namespace Grimhollow::Gameplay::UI::Gameplay
