#pragma once

#include <cstdint>
#include <functional>

#include "combat/damage/i_damage_dealer.h"
#include "combat/weapons/resetable_object.h"
#include "core/config/cool_shot_ability.h"
#include "engine/math/ray.h"
#include "engine/object/ref.h"

namespace Smeltry {
class Renderer;
class Trellin;
struct RaycastHit;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Weapons {

class BulletImpactService;
class BulletVisualiser;
class Gun;

// One flying projectile. It moves a step per frame on the player's clock and casts ahead of
// itself; what it touches decides whether it flies on, stops in a target (a hit) or stops on a
// surface (a miss, with the surface's sound, particle and decal). It is also the dealer of the
// damage of its hits: its damage falls with the penetration already spent.
class Bullet : public ResetableObject, public Damage::IDamageDealer {
    SMELTRY_TYPE(Bullet, ResetableObject)

  public:
    static void Describe(Smeltry::TypeBuilder<Bullet>& t);

    // Records its pose, shows its model and restores its penetration.
    void Init() override;
    // Back under its round: not flying, model shown, penetration restored.
    void ResetTransform(Smeltry::Transform* parent) override;

    // Leaves the muzzle (the bullet's current pose) and flies until it stops, then calls `onStop`
    // with whether it ended in a target.
    void Launch(Gun* gun, std::uint32_t detonationId, float bonusMultiplier,
                std::function<void(bool)> onStop);

    std::uint32_t ID() const { return id; }
    std::uint32_t DetonationID() const { return detonationID; }
    bool IsFlying() const { return isFlying; }
    const Smeltry::Ray& Ray() const { return ray; }
    float ImpactForce() const { return impactForce; }
    Smeltry::Trellin* BloodHitEffect() const { return bloodHitEffect.Get(); }
    float PenetrationPower() const { return penetrationPower; }
    float MaxPenetrationPower() const { return maxPenetrationPower; }
    Gun* FiringGun() const { return firingGun.Get(); }
    int GunSourceID() const { return gunSourceID; }

    float Damage() const override;
    float CriticalDamagePercentage() const override;
    float CriticalChancePercentage() const override;
    int GunId() const;
    bool HasLastBulletBonusDamage() const { return bonusDamageMultiplier > 0.0f; }
    bool HasCoolShotAbility(Config::CoolShotAbility ability) const;

    bool usingRayCast = false;
    float collisionRadius = 0.01f;
    float maxPenetrationPower = 100.0f;
    Smeltry::Ref<Smeltry::Renderer> bulletModel;
    Smeltry::Ref<BulletVisualiser> bulletVisualiser;
    int gunSourceID = 0;

  protected:
    void Update() override;

  private:
    void StartFlying();
    void StopFlying(bool isHit);
    void StopFlying(const Smeltry::RaycastHit& hit);
    void SetModelShown(bool shown);
    BulletImpactService* ImpactService() const;

    Smeltry::Ref<BulletImpactService> bulletImpactService;
    std::uint32_t id = 0;
    std::uint32_t detonationID = 0;
    bool isFlying = false;
    Smeltry::Ray ray;
    float impactForce = 0.0f;
    float effectiveRange = 0.0f;
    float bulletSpeed = 0.0f;
    Smeltry::Ref<Smeltry::Trellin> bloodHitEffect;
    float penetrationPower = 100.0f;
    float bonusDamageMultiplier = 0.0f;
    Smeltry::Ref<Gun> firingGun;
    std::function<void(bool)> onStopFlying;
};

}  // namespace Grimhollow::Gameplay::Weapons
