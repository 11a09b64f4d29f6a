/*
 * A bullet hit turns the spot off, plays its burst and, on a living zombie, starts the stun
 * animation together with a timer and the IsStunned flag. The stun then ends by one of two paths:
 * the timer runs out and EndStun fades the animation, or the kill event stops the timer first.
 * Both lower the flag. Listeners of OnWeakSpotHit hear of the burst even when no stun followed.
 */
#include "combat/enemies/special/zombie_weak_spot.h"

#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

ZombieWeakSpot::ZombieWeakSpot() : timer(0.0f) {}

void ZombieWeakSpot::Describe(Smeltry::TypeBuilder<ZombieWeakSpot>& t) {
    t.Field("layer", &ZombieWeakSpot::layer);
    t.Field("animationType", &ZombieWeakSpot::animationType);
    t.Field("fadeAnimationDuration", &ZombieWeakSpot::fadeAnimationDuration);
    t.Field("duration", &ZombieWeakSpot::duration);
    t.Field("weakSpotExplodeVfx", &ZombieWeakSpot::weakSpotExplodeVfx);
}

void ZombieWeakSpot::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    // The burst outlives the spot, whose object goes away when it is hit.
    if (Smeltry::ParticleSystem* effect = weakSpotExplodeVfx.Get())
        effect->GetTransform()->SetParent(GetTransform()->Parent());
    if (ZombieHealth* health = GetComponentInParent<ZombieHealth>(true))
        killSubscriptions.Add(health->OnKilled.Subscribe(this, &ZombieWeakSpot::HandleKilled));
}

void ZombieWeakSpot::HandleKilled(const Damage::ZombieDamageInfo& /*info*/) {
    killSubscriptions.Clear();
    // A running timer means a stun is on; otherwise there is no flag of this spot's to lower.
    if (!timer.IsRunning()) return;
    // The death animation has taken the stun's layer; only the flag is left to lift.
    timer.Stop();
    if (ZombieRig* rig = zombieRig.Get()) rig->Data().IsStunned = false;
}

void ZombieWeakSpot::HandleBulletHit(Weapons::Bullet* /*bullet*/, const Smeltry::RaycastHit& /*hit*/) {
    Smeltry::AudioEngine::PostEvent(EXPLODE_SOUND, GetTrellin());
    GetTrellin()->SetActive(false);
    if (Smeltry::ParticleSystem* effect = weakSpotExplodeVfx.Get()) effect->Play(true);
    ZombieRig* rig = zombieRig.Get();
    // A corpse's spot still bursts, but a corpse is not stunned.
    if (rig != nullptr && !rig->Data().IsDead()) {
        stunState = rig->PlayAnimation(layer, animationType);
        // A null state means that no stun animation was started, so neither the timer nor the flag
        // is set.
        if (stunState.Get() != nullptr) {
            timer.Start(duration, [this] { EndStun(); });
            rig->Data().IsStunned = true;
        }
    }
    OnWeakSpotHit.Invoke();
}

void ZombieWeakSpot::EndStun() {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    Animation::AnimationSystem* system = rig->AnimationSystem();
    Animation::AnimationLayer* stunLayer = system != nullptr ? system->FindLayer(layer) : nullptr;
    // Another animation may hold the layer by now, so the fade goes ahead just when the layer
    // still plays the state this spot started.
    if (stunLayer != nullptr && stunState.Get() != nullptr && stunLayer->TorvelState() == stunState.Get())
        stunLayer->EndCurrentAnimationGroup(fadeAnimationDuration);
    rig->Data().IsStunned = false;
}

void ZombieWeakSpot::OnDestroy() {
    // The timer's callback captures this and must not fire once the object is gone.
    timer.Stop();
}

}  // namespace Grimhollow::Gameplay::Enemies
