#pragma once

#include <cstdint>

#include "combat/weapons/resetable_object.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "foundation/update/timer.h"

namespace Smeltry {
class Renderer;
class Rigidbody;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Weapons {

class Gun;

// One round in a magazine: it is chambered, detonated (its bullet or pellets fly) and its spent
// case thrown out; after a while the case vanishes, and the magazine later takes the round back.
// `OnStopFlying` tells once per detonation whether the shot hit.
class Ammo : public ResetableObject {
    SMELTRY_TYPE(Ammo, ResetableObject)

  public:
    static constexpr float BONUS_DAMAGE_MULTIPLIER = 1.5f;
    static constexpr float IGNORE_COLLISION_DURATION = 0.05f;
    static constexpr float MAX_TORQUE = 20.0f;

    Ammo();
    static void Describe(Smeltry::TypeBuilder<Ammo>& t);

    void Init() override;
    // Back into its magazine under `parent`: case shown and colliding again, timers stopped, no
    // longer chambered.
    void ResetTransform(Smeltry::Transform* parent) override;

    virtual bool IsValid() const = 0;
    virtual Smeltry::Renderer* CaseRenderer() const = 0;
    virtual std::uint32_t GetBulletId() const = 0;
    virtual std::uint32_t GetDetonationId() const = 0;

    // Chambers it: under `parent` at a zeroed local pose when one is given, else where it is.
    void GetLoaded(Smeltry::Transform* parent);
    bool IsLoaded() const { return isLoaded; }
    void Detonate(Gun* gun);
    // Throws the spent case out with the velocity change and a random spin.
    void EjectCase(const glm::vec3& velocity);

    bool IsBonusDamageEnabled() const { return isBonusDamageEnabled; }
    void SetIsBonusDamageEnabled(bool value) { isBonusDamageEnabled = value; }
    float GetBonusDamageMultiplier() const { return isBonusDamageEnabled ? BONUS_DAMAGE_MULTIPLIER : 0.0f; }
    Gun* FiringGun() const { return firingGun.Get(); }

    Smeltry::Event<Ammo*, bool> OnStopFlying;

    Smeltry::Ref<Smeltry::Rigidbody> caseRigidbody;
    float caseCleanUpTime = 6.0f;

  protected:
    virtual void HandleDetonation(Gun* gun) = 0;
    void OnDestroy() override;

    bool isLoaded = false;

  private:
    void HandleIgnoreCollisionEnded();
    void HandleCleanUp();

    Smeltry::Ref<Gun> firingGun;
    bool isBonusDamageEnabled = false;
    VORN::Utils::Timer ignoreCollisionTimer{IGNORE_COLLISION_DURATION};
    VORN::Utils::Timer cleanUpTimer{6.0f};
};

}  // namespace Grimhollow::Gameplay::Weapons
