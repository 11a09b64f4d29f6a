#pragma once

#include <string>

#include "combat/guns/abstract_player_delta_animator.h"
#include "combat/guns/i_generic_gun_animator.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class Transform;
}

namespace Tarsk::Utils {
class AnimatorStateCallback;
}

namespace Grimhollow::Gameplay::Weapons {

class GunVisualsBehaviour;

// A single-cartridge gun's mechanism played by an authored state machine. The fire state's
// callback gives the cycle's moments: its first timing fires the shot, its second throws the case
// and leaving the state ends the cycle.
class SingleCartridgeAnimator : public AbstractPlayerDeltaAnimator, public IGenericGunAnimator {
    SMELTRY_TYPE(SingleCartridgeAnimator, AbstractPlayerDeltaAnimator)

  public:
    static void Describe(Smeltry::TypeBuilder<SingleCartridgeAnimator>& t);

    void PlayFire(Smeltry::Action fire, Smeltry::Action ammoEjection, Smeltry::Action fireComplete) override;
    void UpdateTrigger(float triggerState) override;

    Smeltry::Ref<GunVisualsBehaviour> gunVisualsBehaviour;
    Smeltry::Ref<Smeltry::Transform> triggerTransform;
    float triggerPositionZDelta = 0.0f;
    float triggerRotationXDelta = 0.0f;
    float endSmokeDelay = 0.3f;

  protected:
    virtual std::string FireCallbackIdentifier() const = 0;
    virtual void PlayFireAnimation() = 0;
    // Registers the fire state's moments; kinds call it first and then register their own.
    void Awake() override;
    void OnDestroy() override;
    // The state callback of the animator's machine with that identifier; throws when the
    // controller lacks it, since the gun could never finish a cycle.
    Tarsk::Utils::AnimatorStateCallback* RequireStateCallback(const std::string& identifier) const;

  private:
    Tarsk::Utils::RangedValue triggerPositionZRange{0.0f, 0.0f};
    Tarsk::Utils::RangedValue triggerRotationXRange{0.0f, 0.0f};
    Smeltry::Ref<Smeltry::Animator> registeredAnimator;
    Smeltry::Action onFire;
    Smeltry::Action onAmmoEjection;
    Smeltry::Action onFireComplete;
};

}  // namespace Grimhollow::Gameplay::Weapons
