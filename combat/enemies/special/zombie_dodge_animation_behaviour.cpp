/*
 * Plays a dodge each time the zombie is damaged while its rig is marked as dodging. The cool shot
 * events keep one flag up to date, and that flag picks the slow or the fast dodge when damage
 * arrives. Whether the zombie dodges at all is decided elsewhere, through IsDodging. Listeners
 * hear of a dodge only once its animation has started.
 */
#include "combat/enemies/special/zombie_dodge_animation_behaviour.h"

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "engine/scene/trellin.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Anims = Config::Identifiers::ZombieAnimations;

void ZombieDodgeAnimationBehaviour::Describe(Smeltry::TypeBuilder<ZombieDodgeAnimationBehaviour>& t) {
    t.Inject("coolShotService", &ZombieDodgeAnimationBehaviour::coolShotService);
    t.Field("zombieHealth", &ZombieDodgeAnimationBehaviour::zombieHealth);
    t.Field("particleSystem", &ZombieDodgeAnimationBehaviour::particleSystem);
    t.Field("layer", &ZombieDodgeAnimationBehaviour::layer);
}

void ZombieDodgeAnimationBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
}

void ZombieDodgeAnimationBehaviour::HandleDependencyInjectionComplete() {
    CoolShots::CoolShotService* coolShots = coolShotService.Get();
    // Injection may complete more than once; the check keeps each event from being subscribed
    // twice.
    if (coolShots == nullptr || !coolShotSubscriptions.Empty()) return;
    coolShotSubscriptions.Add(
        coolShots->OnCssTriggered.Subscribe(this, &ZombieDodgeAnimationBehaviour::HandleCssTriggered));
    coolShotSubscriptions.Add(
        coolShots->OnCssFinish.Subscribe(this, &ZombieDodgeAnimationBehaviour::HandleCssFinish));
}

void ZombieDodgeAnimationBehaviour::OnEnable() {
    ZombieHealth* health = zombieHealth.Get();
    if (health == nullptr || !damageSubscriptions.Empty()) return;
    damageSubscriptions.Add(health->OnDamaged.Subscribe(this, &ZombieDodgeAnimationBehaviour::HandleDamaged));
}

void ZombieDodgeAnimationBehaviour::OnDisable() {
    // Only the damage is unheard while disabled. The cool shot events stay subscribed, so the flag
    // is right when the component is enabled again.
    damageSubscriptions.Clear();
}

void ZombieDodgeAnimationBehaviour::HandleCssTriggered(const CoolShots::CoolShotInfo& info) {
    // Other kinds of cool shot leave the flag alone, so the dodges stay fast during them.
    if (info.CssType == Config::CoolShotType::Gun || info.CssType == Config::CoolShotType::Style)
        isCssActive = true;
}

void ZombieDodgeAnimationBehaviour::HandleCssFinish(bool /*fromNodeLeft*/) {
    isCssActive = false;
}

void ZombieDodgeAnimationBehaviour::HandleDamaged(const Damage::ZombieDamageInfo& /*info*/) {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr || !rig->Data().IsDodging) return;
    // The side alternates, whatever the speed: a fast right is followed by a left, fast or slow.
    // Before the first dodge neither right matches, so the first goes right.
    const bool fromRight = currentDodge == Anims::DODGE_RIGHT || currentDodge == Anims::DODGE_FAST_RIGHT;
    std::uint32_t dodge = 0;
    if (fromRight)
        dodge = isCssActive ? Anims::DODGE_LEFT : Anims::DODGE_FAST_LEFT;
    else
        dodge = isCssActive ? Anims::DODGE_RIGHT : Anims::DODGE_FAST_RIGHT;
    if (!isCssActive) {
        if (Smeltry::ParticleSystem* particle = particleSystem.Get()) particle->Play();
    }
    // If no animation starts, the side is not advanced and no one is told, so the next hit tries
    // the same side again.
    if (rig->PlayAnimation(layer, dodge) == nullptr) return;
    currentDodge = dodge;
    OnDodgeAnimationPlayed.Invoke();
}

}  // namespace Grimhollow::Gameplay::Enemies
