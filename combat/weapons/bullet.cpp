/*
 * Flies a bullet in a straight line by casting over each frame's step before moving it. Launch
 * copies the shot's settings from the gun and enables the component; Update then walks the hits in
 * order and either passes through targets, stops, or advances the ray. Each way a flight ends goes
 * through StopFlying, which reports hit or miss to the launcher's callback. Penetration spent on
 * targets also lowers the damage read from the bullet, so the order of notifying and subtracting
 * matters.
 */
#include "combat/weapons/bullet.h"

#include <algorithm>
#include <array>

#include "combat/guns/gun.h"
#include "combat/targets/collider_material_provider.h"
#include "combat/weapons/bullet_helper.h"
#include "combat/weapons/bullet_impact_service.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_visualiser.h"
#include "core/config/gun_config.h"
#include "core/config/layer_masks.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/physics_helper.h"
#include "foundation/game_utils/transform_utils.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// The collider's own object is asked first, then the object of its rigidbody, so one target on a
// body can serve colliders placed on other objects. Null means the hit is treated as plain
// surface.
BulletTarget* TargetOf(const Smeltry::RaycastHit& hit) {
    Smeltry::Collider* collider = hit.collider();
    if (collider == nullptr) return nullptr;
    if (auto* target = collider->GetTrellin()->GetComponent<BulletTarget>()) return target;
    Smeltry::Rigidbody* body = hit.rigidbody();
    return body != nullptr ? body->GetTrellin()->GetComponent<BulletTarget>() : nullptr;
}

}  // namespace

void Bullet::Describe(Smeltry::TypeBuilder<Bullet>& t) {
    t.Inject("bulletImpactService", &Bullet::bulletImpactService);
    t.Field("usingRayCast", &Bullet::usingRayCast);
    t.Field("collisionRadius", &Bullet::collisionRadius);
    t.Field("maxPenetrationPower", &Bullet::maxPenetrationPower);
    t.Field("bulletModel", &Bullet::bulletModel);
    t.Field("bulletVisualiser", &Bullet::bulletVisualiser);
    t.Field("gunSourceID", &Bullet::gunSourceID);
}

void Bullet::Init() {
    ResetableObject::Init();
    SetModelShown(true);
    if (BulletVisualiser* visual = bulletVisualiser.Get()) visual->InitVisual();
    penetrationPower = maxPenetrationPower;
    // Disabled until Launch, so a bullet resting in its round does no per-frame work.
    SetEnabled(false);
}

void Bullet::ResetTransform(Smeltry::Transform* parent) {
    ResetableObject::ResetTransform(parent);
    // Cleared directly and not through StopFlying, so taking a bullet back does not report a miss
    // to the launcher.
    isFlying = false;
    SetEnabled(false);
    SetModelShown(true);
    if (BulletVisualiser* visual = bulletVisualiser.Get()) visual->InitVisual();
    penetrationPower = maxPenetrationPower;
}

void Bullet::Launch(Gun* gun, std::uint32_t detonationId, float bonusMultiplier,
                    std::function<void(bool)> onStop) {
    firingGun = gun;
    // A new number for each launch, so a reused bullet can be told from its earlier flights.
    id = BulletHelper::NextBulletID();
    onStopFlying = std::move(onStop);
    detonationID = detonationId;
    bonusDamageMultiplier = bonusMultiplier;
    Smeltry::Transform* own = GetTransform();
    // The direction is fixed here. Update moves only the origin, so turning the transform later
    // does not bend the path.
    ray = Smeltry::Ray(own->Position(), own->Forward());
    if (const Config::GunConfig* config = gun != nullptr ? gun->GunConfig() : nullptr) {
        impactForce = config->ImpactForce();
        // Has to be set again for each launch because Update counts it down.
        effectiveRange = config->EffectiveRange();
        bloodHitEffect = config->BloodHitFeedbackPrefab();
        bulletSpeed = config->BulletSpeed().Random();
    }
    // Leaves its parent before flying, so the gun's movement no longer carries it along.
    Utils::TransformUtils::DetatchFromParent(own, true);
    StartFlying();
}

void Bullet::StartFlying() {
    isFlying = true;
    SetEnabled(true);
    if (BulletVisualiser* visual = bulletVisualiser.Get()) visual->StartDrawLine(GetTransform()->Position());
}

void Bullet::Update() {
    if (!isFlying) return;
    // The cast covers exactly the distance moved this frame, so a fast bullet does not jump over
    // thin colliders. At speed 50 and a delta of 0.02 the step is 1.
    const float step = bulletSpeed * TimeService::PlayerDeltaTime();
    const std::uint32_t mask = Config::LayerMasks::BulletLayer().value;
    Smeltry::RaycastHit* shared = nullptr;
    const int count = usingRayCast
                          ? Utils::PhysicsHelper::RayCastAndSort(ray, shared, step, mask)
                          : Utils::PhysicsHelper::SphereCastAndSort(ray, collisionRadius, shared, step, mask);
    // Receivers run inside this walk and may cast themselves, which refills the shared buffer.
    std::array<Smeltry::RaycastHit, Utils::PhysicsHelper::kMaxHits> hits;
    std::copy_n(shared, count, hits.begin());
    for (int i = 0; i < count; ++i) {
        const Smeltry::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        if (BulletTarget* target = TargetOf(hit)) {
            // Told before the penetration is reduced, so a receiver that reads Damage gets the
            // value the bullet arrived with. With 100 power and targets that each stop 40, three
            // in a row see 100%, 60% and 20%; the third leaves -20 and ends the flight.
            target->NotifyBulletHit(this, hit);
            if (!target->IsImpenetrable()) {
                penetrationPower -= target->StoppingPower();
                // Power of exactly zero stops the bullet. An impenetrable target stops it whatever
                // power is left, and takes none of it.
                if (penetrationPower > 0.0f) continue;
            }
            StopFlying(hit);
            return;
        }
        Smeltry::Collider* collider = hit.collider();
        const auto* provider =
            collider != nullptr ? collider->GetTrellin()->GetComponent<ColliderMaterialProvider>() : nullptr;
        // The provider only decides whether there are impact effects; a surface without one still
        // stops the bullet.
        if (provider != nullptr) {
            if (BulletImpactService* service = ImpactService()) {
                const ColliderSurfaceMaterial material = provider->SurfaceMaterial();
                const glm::quat facing = Smeltry::Quaternion::LookRotation(hit.normal);
                Smeltry::Transform* target = collider->GetTransform();
                service->PlaySound(GetTrellin(), gunSourceID, material);
                service->PlayParticle(target, hit.point, facing, gunSourceID, material,
                                      provider->ShouldAttachImpactVfx());
                service->LeaveHitDecal(target, hit.point, facing, gunSourceID, material,
                                       provider->ShouldAttachImpactVfx());
            }
        }
        // Moved before StopFlying, which ends the drawn line at the current position.
        GetTransform()->SetPosition(hit.point);
        StopFlying(false);
        return;
    }
    const glm::vec3 next = ray.origin + step * ray.direction;
    GetTransform()->SetPosition(next);
    if (BulletVisualiser* visual = bulletVisualiser.Get()) visual->UpdateLinePosition(next);
    // The next cast starts where this one ended, leaving no gap between frames.
    ray.origin = next;
    effectiveRange -= step;
    // Tested after the move, so a bullet can overshoot its range by less than one step: a range of
    // 2.5 with steps of 1 ends on the third frame, at 3. Running out of range is reported as a
    // miss.
    if (effectiveRange <= 0.0f) {
        StopFlying(false);
        SetModelShown(false);
    }
}

// Ends a flight in a target: the bullet is placed at the point of contact first, so its line is
// drawn up to there.
void Bullet::StopFlying(const Smeltry::RaycastHit& hit) {
    GetTransform()->SetPosition(hit.point);
    StopFlying(true);
    SetModelShown(false);
}

void Bullet::StopFlying(bool isHit) {
    isFlying = false;
    SetEnabled(false);
    if (BulletVisualiser* visual = bulletVisualiser.Get()) {
        visual->UpdateLinePosition(GetTransform()->Position());
        visual->StopDrawLine(isHit);
    }
    // Called after the flight state is cleared and the line closed, so the receiver finds a bullet
    // that has already stopped.
    if (onStopFlying) onStopFlying(isHit);
}

void Bullet::SetModelShown(bool shown) {
    if (Smeltry::Renderer* model = bulletModel.Get()) model->SetEnabled(shown);
    // The visualiser is only told to hide. Showing it again is left to InitVisual, which Init and
    // ResetTransform call after this.
    if (BulletVisualiser* visual = bulletVisualiser.Get(); visual != nullptr && !shown) visual->HideBullet();
}

// A service injected into the bullet takes precedence over the gun's. Null means the impact leaves
// no effects.
BulletImpactService* Bullet::ImpactService() const {
    if (BulletImpactService* own = bulletImpactService.Get()) return own;
    const Gun* gun = firingGun.Get();
    return gun != nullptr ? gun->BulletImpactService() : nullptr;
}

float Bullet::Damage() const {
    const Gun* gun = firingGun.Get();
    // The second test also guards the division below.
    if (gun == nullptr || maxPenetrationPower <= 0.0f) return 0.0f;
    // A bonus of 0 leaves the damage unchanged. With 20 base damage, 60 of 100 power left and a
    // bonus of 1.5, the result is 20 * 0.6 * 2.5 = 30; without the bonus it is 12.
    return gun->Stats().Damage() * (penetrationPower / maxPenetrationPower) * (bonusDamageMultiplier + 1.0f);
}

// Taken from the gun as it is; spent penetration lowers the damage but not the critical values.
float Bullet::CriticalDamagePercentage() const {
    const Gun* gun = firingGun.Get();
    return gun != nullptr ? gun->Stats().CriticalDamagePercentage() : 0.0f;
}

float Bullet::CriticalChancePercentage() const {
    const Gun* gun = firingGun.Get();
    return gun != nullptr ? gun->Stats().CriticalChancePercentage() : 0.0f;
}

// Gives 0 once the firing gun is gone or if none was set.
int Bullet::GunId() const {
    const Gun* gun = firingGun.Get();
    return gun != nullptr ? gun->GunId() : 0;
}

bool Bullet::HasCoolShotAbility(Config::CoolShotAbility ability) const {
    const Gun* gun = firingGun.Get();
    return gun != nullptr && gun->HasCoolShotAbility(ability);
}

}  // namespace Grimhollow::Gameplay::Weapons
