/*
 * Takes one round through its cycle: loaded into a gun, detonated, its case thrown out and hidden,
 * then restored under a parent. What a detonation does is left to the subclass through
 * HandleDetonation. Ejecting starts two timers that later change the same case body and renderer
 * that ResetTransform restores, so the reset has to stop them.
 */
#include "combat/weapons/ammo.h"

#include "combat/guns/gun.h"
#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/rigidbody_extension.h"

namespace Grimhollow::Gameplay::Weapons {

Ammo::Ammo() {
    ignoreCollisionTimer.SetUseScaledTime(true);
    cleanUpTimer.SetUseScaledTime(true);
}

void Ammo::Describe(Smeltry::TypeBuilder<Ammo>& t) {
    t.Field("caseRigidbody", &Ammo::caseRigidbody);
    t.Field("caseCleanUpTime", &Ammo::caseCleanUpTime);
}

void Ammo::Init() {
    ResetableObject::Init();
    cleanUpTimer.SetDuration(caseCleanUpTime);
}

void Ammo::ResetTransform(Smeltry::Transform* parent) {
    ResetableObject::ResetTransform(parent);
    // Stopped before the case is restored; a clean-up still pending from the last ejection would
    // otherwise hide a round already put back.
    ignoreCollisionTimer.Stop();
    cleanUpTimer.Stop();
    if (Smeltry::Renderer* renderer = CaseRenderer()) renderer->SetEnabled(true);
    if (Smeltry::Rigidbody* body = caseRigidbody.Get()) {
        body->SetDetectCollisions(true);
        Utils::RigidbodyExtension::Attach(body, parent);
    }
}

void Ammo::GetLoaded(Smeltry::Transform* parent) {
    Smeltry::Transform* own = GetTransform();
    if (parent != nullptr) {
        own->SetParent(parent, false);
        own->SetLocalPosition(glm::vec3(0.0f));
        own->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        own->SetLocalScale(glm::vec3(1.0f));
    }
    GetTrellin()->SetActive(true);
    isLoaded = true;
}

void Ammo::Detonate(Gun* gun) {
    // The loaded flag and the firing gun are set first, so HandleDetonation already sees the new
    // state.
    isLoaded = false;
    firingGun = gun;
    HandleDetonation(gun);
}

void Ammo::EjectCase(const glm::vec3& velocity) {
    if (Smeltry::Rigidbody* body = caseRigidbody.Get()) {
        Utils::RigidbodyExtension::Detach(body);
        body->AddForce(velocity, Smeltry::ForceMode::VelocityChange);
        // A point in the unit circle keeps the torque's length within MAX_TORQUE: (0.5, -0.25)
        // gives (10, -5, 0).
        const glm::vec2 spin = Smeltry::Random::insideUnitCircle();
        body->AddTorque({spin.x * MAX_TORQUE, spin.y * MAX_TORQUE, 0.0f}, Smeltry::ForceMode::VelocityChange);
        // Collisions stay off for IGNORE_COLLISION_DURATION, 0.05 s, so the case does not strike
        // what it is leaving.
        body->SetDetectCollisions(false);
    }
    isLoaded = false;
    ignoreCollisionTimer.Start([this] { HandleIgnoreCollisionEnded(); });
    cleanUpTimer.Start(caseCleanUpTime, [this] { HandleCleanUp(); });
}

void Ammo::HandleIgnoreCollisionEnded() {
    if (Smeltry::Rigidbody* body = caseRigidbody.Get()) body->SetDetectCollisions(true);
}

void Ammo::HandleCleanUp() {
    if (Smeltry::Renderer* renderer = CaseRenderer()) renderer->SetEnabled(false);
    // A hidden case must not go on colliding as an unseen obstacle.
    if (Smeltry::Rigidbody* body = caseRigidbody.Get()) body->SetDetectCollisions(false);
}

void Ammo::OnDestroy() {
    // Both callbacks capture this, so neither may run after the round is gone.
    ignoreCollisionTimer.Stop();
    cleanUpTimer.Stop();
}

}  // namespace Grimhollow::Gameplay::Weapons
