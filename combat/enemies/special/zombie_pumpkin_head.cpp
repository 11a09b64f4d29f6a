/*
 * Bursts a pumpkin off a zombie's head and plays out the reaction. A bullet and the animation
 * callback both lead to Burst, which lets only the first one through, has React choose between
 * stun and flinch, then lets go of the head. The stun is a mark in the rig's data that a timer
 * takes off again, or death does sooner. The rig is looked up in Awake and kept, because after the
 * burst the pumpkin has no parent left to search.
 */
#include "combat/enemies/special/zombie_pumpkin_head.h"

#include <glm/geometric.hpp>

#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "engine/animation/mixer_state.h"
#include "engine/async/async.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Ids = Config::Identifiers;

ZombiePumpkinHead::ZombiePumpkinHead() : timer(0.0f) {}

void ZombiePumpkinHead::Describe(Smeltry::TypeBuilder<ZombiePumpkinHead>& t) {
    t.Field("stunDuration", &ZombiePumpkinHead::stunDuration);
    t.Field("pumpkinExplodeVfx", &ZombiePumpkinHead::pumpkinExplodeVfx);
    t.Field("pumpkinModels", &ZombiePumpkinHead::pumpkinModels);
    t.Field("headCollider", &ZombiePumpkinHead::headCollider);
}

void ZombiePumpkinHead::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    ZombieRig* rig = zombieRig.Get();
    if (Animation::AnimationSystem* system = rig != nullptr ? rig->AnimationSystem() : nullptr)
        system->RegisterCallback(Ids::AnimationCallbacks::DESTROY_PUMPKIN_HEAD)
            .Add(this, &ZombiePumpkinHead::HandleDestroyCallback);
    if (ZombieHealth* health = GetComponentInParent<ZombieHealth>(true))
        killSubscriptions.Add(health->OnKilled.Subscribe(this, &ZombiePumpkinHead::HandleKilled));
}

// A running timer means the stun mark is still set. It is stopped before EndStun clears the mark,
// or its callback would still come later, on the corpse. With no stun under way there is nothing
// to undo.
void ZombiePumpkinHead::HandleKilled(const Damage::ZombieDamageInfo& /*info*/) {
    killSubscriptions.Clear();
    if (!timer.IsRunning()) return;
    timer.Stop();
    EndStun();
}

void ZombiePumpkinHead::OnEnable() {
    if (ZombieRig* rig = zombieRig.Get())
        Smeltry::AudioEngine::PostEvent(PUMPKIN_ON_SOUND, rig->GetTrellin());
}

void ZombiePumpkinHead::HandleBulletHit(Weapons::Bullet* /*bullet*/, const Smeltry::RaycastHit& /*hit*/) {
    Burst();
}

void ZombiePumpkinHead::HandleDestroyCallback(const Animation::AnimationEvent& /*event*/) {
    Burst();
}

void ZombiePumpkinHead::Burst() {
    if (isPumpkinDestroyed) return;
    // Set before the sounds and the reaction, so a second bullet, or the callback after a bullet,
    // returns above without another effect or a restarted stun.
    isPumpkinDestroyed = true;
    ZombieRig* rig = zombieRig.Get();
    if (rig != nullptr) Smeltry::AudioEngine::PostEvent(PUMPKIN_OFF_SOUND, rig->GetTrellin());
    Smeltry::AudioEngine::PostEvent(BURST_SOUND, GetTrellin());
    if (Smeltry::ParticleSystem* effect = pumpkinExplodeVfx.Get()) effect->Play(true);
    // A corpse keeps the fall it died in: the pumpkin still bursts off it, but nothing staggers.
    if (rig != nullptr && !rig->Data().IsDead()) React(*rig);
    GetTransform()->SetParent(nullptr);
    for (const Smeltry::Ref<Smeltry::Trellin>& model : pumpkinModels) {
        if (Smeltry::Trellin* object = model.Get()) object->SetActive(false);
    }
    DisableColliderNextFrame().Forget(this);
}

void ZombiePumpkinHead::React(ZombieRig& rig) {
    namespace Layers = Ids::ZombieAnimationLayers;
    if (rig.Data().IsDowned()) {
        Smeltry::PlaybackState* state =
            rig.PlayAnimation(Layers::UPPER_BODY_ADDITIVE_LAYER, Ids::ZombieAnimations::HIT_REACTION_HEAD);
        if (auto* mixer = dynamic_cast<Smeltry::DirectionalMixerState*>(state)) {
            // The head snaps back the way the pumpkin faced away from.
            glm::vec3 back = -GetTransform()->Forward();
            back.y = 0.0f;
            // A pumpkin facing straight up or down has no level direction left once y is dropped.
            // Normalizing that zero vector would divide by zero, so the mixer keeps the parameter
            // it has.
            if (glm::length(back) > 0.0f) {
                const glm::vec3 local = GetTransform()->InverseTransformDirection(glm::normalize(back));
                mixer->SetParameter({local.x, local.z});
            }
        }
        return;
    }
    reactionState = rig.PlayAnimation(Layers::ACTION_LAYER, Ids::ZombieAnimations::STUN);
    // Without a state the stagger did not start, so the zombie is not marked as stunned and no
    // timer runs.
    if (reactionState.Get() == nullptr) return;
    timer.Start(stunDuration, [this] { EndStun(); });
    rig.Data().IsStunned = true;
}

void ZombiePumpkinHead::EndStun() {
    if (ZombieRig* rig = zombieRig.Get()) rig->Data().IsStunned = false;
}

Smeltry::Task<> ZombiePumpkinHead::DisableColliderNextFrame() {
    co_await Smeltry::NextFrame(DestroyCancellationToken());
    if (Smeltry::Collider* collider = headCollider.Get()) collider->SetEnabled(false);
}

void ZombiePumpkinHead::OnDestroy() {
    // The timer's callback holds a bare this, so it must not outlive the component.
    timer.Stop();
}

}  // namespace Grimhollow::Gameplay::Enemies
