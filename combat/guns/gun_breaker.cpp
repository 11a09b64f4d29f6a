/*
 * Breaks a gun in two stages. BreakTargetGun starts BreakFlow, which before its first wait freezes
 * the model's pose, locks the reloader, plays the effect and detaches the pieces; after a physics
 * step and a frame it gives the pieces their mass, spin and push. Unset references are skipped, so
 * a partly filled breaker still runs.
 */
#include "combat/guns/gun_breaker.h"

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void GunBreaker::Describe(Smeltry::TypeBuilder<GunBreaker>& t) {
    t.Field("animator", &GunBreaker::animator);
    t.Field("gun", &GunBreaker::gun);
    t.Field("brokenParts", &GunBreaker::brokenParts);
    t.Field("hidingObjects", &GunBreaker::hidingObjects);
    t.Field("explosionEffect", &GunBreaker::explosionEffect);
}

void GunBreaker::BreakTargetGun() {
    isBroken = true;
    BreakFlow().Forget(this);
}

Smeltry::Task<> GunBreaker::BreakFlow() {
    if (Smeltry::Animator* model = animator.Get()) {
        model->Play(BROKEN_IDLE);
        // Applied now rather than on its next update: the animator stops here.
        model->Evaluate(0.0f);
        // Stopped, not reset: the model keeps its broken pose.
        model->SetKeepAnimatorStateOnDisable(true);
        model->SetEnabled(false);
    }
    if (Gun* broken = gun.Get()) {
        // The gun can still eject after this; the lock is what keeps the reloader from being
        // shown.
        if (MagazineReloader* reloader = broken->Reloader()) reloader->SetIsLocked(true);
        if (MagazineScanner* scanner = broken->MagazineScanner()) scanner->GetTrellin()->SetActive(false);
    }
    if (Smeltry::ParticleSystem* effect = explosionEffect.Get()) effect->Play();
    for (const auto& hidden : hidingObjects) {
        if (Smeltry::Trellin* object = hidden.Get()) object->SetActive(false);
    }
    std::vector<Smeltry::Ref<Smeltry::Rigidbody>> bodies;
    for (const auto& part : brokenParts) {
        Smeltry::Collider* piece = part.Get();
        if (piece == nullptr) continue;
        // Detached with its world place kept, so it stops following the gun without jumping.
        piece->GetTransform()->SetParent(nullptr, true);
        piece->SetEnabled(true);
        bodies.emplace_back(piece->GetTrellin()->AddComponent<Smeltry::Rigidbody>());
    }
    co_await Smeltry::WaitForFixedUpdate();
    co_await Smeltry::DelayFrames(1);
    // Read after the waits, so the push starts from where the breaker is now, not where it was
    // when the break began.
    const glm::vec3 origin = GetTransform()->Position();
    for (const auto& handle : bodies) {
        Smeltry::Rigidbody* body = handle.Get();
        // A piece may have been destroyed during the waits, which is why handles were kept and not
        // raw pointers.
        if (body == nullptr) continue;
        body->SetMass(kPieceMass);
        // The axis is random but the speed is not: a unit vector times kPieceSpin has the same
        // length for each piece.
        body->SetAngularVelocity(Smeltry::Random::onUnitSphere() * kPieceSpin);
        body->AddExplosionForce(kExplosionForce, origin, kExplosionRadius);
    }
}

}  // namespace Grimhollow::Gameplay::Weapons
