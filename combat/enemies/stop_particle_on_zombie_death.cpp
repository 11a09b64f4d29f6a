/*
 * Awake finds the health among the parents and subscribes to its kill event, whose handler stops
 * the assigned particle system. Without a health or an effect, nothing is stopped.
 */
#include "combat/enemies/stop_particle_on_zombie_death.h"

#include "combat/enemies/zombie_health.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void StopParticleOnZombieDeath::Describe(Smeltry::TypeBuilder<StopParticleOnZombieDeath>& t) {
    t.Field("targetParticleSystem", &StopParticleOnZombieDeath::targetParticleSystem);
}

void StopParticleOnZombieDeath::Awake() {
    zombieHealth = GetComponentInParent<ZombieHealth>(true);
    if (ZombieHealth* health = zombieHealth.Get())
        killSubscriptions.Add(health->OnKilled.Subscribe(this, &StopParticleOnZombieDeath::HandleKilled));
}

void StopParticleOnZombieDeath::HandleKilled(const Damage::ZombieDamageInfo&) {
    // Unsubscribing first means that a repeated kill event would not stop the effect again.
    killSubscriptions.Clear();
    if (Smeltry::ParticleSystem* effect = targetParticleSystem.Get()) effect->Stop();
}

}  // namespace Grimhollow::Gameplay::Enemies
