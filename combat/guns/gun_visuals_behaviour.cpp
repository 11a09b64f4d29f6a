#include "combat/guns/gun_visuals_behaviour.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Weapons {

GunVisualsBehaviour::GunVisualsBehaviour() = default;

void GunVisualsBehaviour::Describe(Smeltry::TypeBuilder<GunVisualsBehaviour>& t) {
    t.Field("muzzleFlash", &GunVisualsBehaviour::muzzleFlash);
    t.Field("muzzleAfterSmoke", &GunVisualsBehaviour::muzzleAfterSmoke);
}

void GunVisualsBehaviour::Awake() {
    currentMuzzleFlash = muzzleFlash;
    currentEndSmoke = muzzleAfterSmoke;
}

void GunVisualsBehaviour::PlayMuzzleFlash() {
    if (Smeltry::ParticleSystem* flash = currentMuzzleFlash.Get()) flash->Play();
}

void GunVisualsBehaviour::PlayEndSmoke(float delay) {
    Smeltry::ParticleSystem* smoke = currentEndSmoke.Get();
    if (smoke != nullptr && smoke->isPlaying()) smoke->Stop();
    endSmokeDelay.Start(delay, [this] {
        if (Smeltry::ParticleSystem* rising = currentEndSmoke.Get()) rising->Play();
    });
}

void GunVisualsBehaviour::StopEndSmoke() {
    if (Smeltry::ParticleSystem* smoke = currentEndSmoke.Get()) smoke->Stop();
    endSmokeDelay.Stop();
}

Smeltry::Transform* GunVisualsBehaviour::CurrentMuzzleFlashTransform() const {
    const Smeltry::ParticleSystem* flash = currentMuzzleFlash.Get();
    return flash != nullptr ? flash->GetTransform() : nullptr;
}

void GunVisualsBehaviour::OnDestroy() {
    endSmokeDelay.Stop();
}

}  // namespace Grimhollow::Gameplay::Weapons
