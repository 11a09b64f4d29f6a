/*
 * Enrages a zombie through ActivateRageEffect, reached from Start when startsRaging is set or from
 * TryRage later on. The rig found in Awake is the way to the animation, the clock and the
 * renderers, so Awake has to run first. The isEnraged and isDead flags decide what TryRage may
 * still do. A kill, listened for once the rage begins, stops the tween and the particle but leaves
 * the map, gait and clock setting in place.
 */
#include "combat/enemies/zombie_rage_behaviour.h"

#include "combat/animation/animation_map.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_time_scale.h"
#include "combat/enemies/zombie_visual.h"
#include "engine/render/renderer.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

// The tween's callback captures this, which is why OnDestroy aborts a tween that is still playing.
ZombieRageBehaviour::ZombieRageBehaviour()
    : buffShaderAnimation(std::make_unique<VORN::Tween::CustomAnimation<>>(
          [this](float v) { WriteGlow(v); }, 0.0f, 1.0f, BUFF_SHADER_DURATION)) {}

ZombieRageBehaviour::~ZombieRageBehaviour() = default;

void ZombieRageBehaviour::Describe(Smeltry::TypeBuilder<ZombieRageBehaviour>& t) {
    t.Field("zombieMotor", &ZombieRageBehaviour::zombieMotor);
    t.Field("zombieHealth", &ZombieRageBehaviour::zombieHealth);
    t.Field("rageAnimationMap", &ZombieRageBehaviour::rageAnimationMap);
    t.Field("rageParticle", &ZombieRageBehaviour::rageParticle);
    t.Field("movementType", &ZombieRageBehaviour::movementType);
    t.Field("rageLayer", &ZombieRageBehaviour::rageLayer);
    t.Field("rageAnimationID", &ZombieRageBehaviour::rageAnimationID);
    t.Field("rageCssEfficiencyMultiplier", &ZombieRageBehaviour::rageCssEfficiencyMultiplier);
    t.Field("startsRaging", &ZombieRageBehaviour::startsRaging);
}

void ZombieRageBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
}

void ZombieRageBehaviour::Start() {
    // Starting enraged skips the rage animation, so it takes effect even when the rig could not
    // play one. The flag test covers a TryRage that came before Start.
    if (startsRaging && !isEnraged) ActivateRageEffect();
}

void ZombieRageBehaviour::OnEnable() {
    if (!isEnraged) return;
    if (Smeltry::ParticleSystem* particle = rageParticle.Get()) particle->Play();
}

void ZombieRageBehaviour::TryRage() {
    // A zombie killed before it was ever enraged never heard its death here: ask its health.
    const ZombieHealth* health = zombieHealth.Get();
    // The health value counts only once the health has a rig, so a zero on an unattached one does
    // not block the rage.
    if (isEnraged || isDead ||
        (health != nullptr && health->ZombieRig() != nullptr && health->CurrentHealth() <= 0.0f))
        return;
    ZombieRig* rig = zombieRig.Get();
    // The animation is looked up in the map the rig holds before the swap. When nothing plays, no
    // flag has changed and a later call can try again.
    if (rig == nullptr || rig->PlayAnimation(rageLayer, rageAnimationID) == nullptr) return;
    ActivateRageEffect();
}

void ZombieRageBehaviour::ActivateRageEffect() {
    isEnraged = true;
    // This method has no guard of its own, so the Empty test keeps a repeated call from
    // subscribing twice.
    if (ZombieHealth* health = zombieHealth.Get(); health != nullptr && killSubscriptions.Empty())
        killSubscriptions.Add(health->OnKilled.Subscribe(this, &ZombieRageBehaviour::HandleZombieKilled));
    buffShaderAnimation->Play();
    ZombieRig* rig = zombieRig.Get();
    if (rig != nullptr) {
        if (ZombieTimeScale* clock = rig->TimeScale())
            clock->SetCssEfficiencyModifier(rageCssEfficiencyMultiplier);
        // The gait changes only together with the map; without a rage map the zombie keeps its old
        // movement.
        if (Animation::AnimationMap* map = rageAnimationMap.Get()) {
            rig->SetAnimationMap(map);
            if (ZombieMotor* motor = zombieMotor.Get()) motor->SetMovement(movementType);
        }
    }
    if (Smeltry::ParticleSystem* particle = rageParticle.Get()) particle->Play();
}

void ZombieRageBehaviour::WriteGlow(float value) {
    ZombieRig* rig = zombieRig.Get();
    const ZombieVisual* visual = rig != nullptr ? rig->Visual() : nullptr;
    if (visual == nullptr) return;
    for (const Smeltry::Ref<Smeltry::Renderer>& entry : visual->AllRenderers()) {
        if (Smeltry::Renderer* renderer = entry.Get())
            renderer->material().SetFloat(RAGE_TOGGLE_SHADER_ID, value);
    }
}

void ZombieRageBehaviour::HandleZombieKilled(const Damage::ZombieDamageInfo& /*info*/) {
    killSubscriptions.Clear();
    // The glow stays where the tween left it.
    if (buffShaderAnimation->IsPlaying()) buffShaderAnimation->Abort();
    if (Smeltry::ParticleSystem* particle = rageParticle.Get()) particle->Stop();
    // From here on TryRage refuses, whatever the health reports.
    isDead = true;
}

void ZombieRageBehaviour::OnDestroy() {
    if (buffShaderAnimation->IsPlaying()) buffShaderAnimation->Abort();
}

}  // namespace Grimhollow::Gameplay::Enemies
