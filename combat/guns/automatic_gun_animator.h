#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "combat/guns/i_generic_gun_animator.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::Tween {
class AbstractAnimation;
class AnimationCollection;
}  // namespace VORN::Tween

namespace Grimhollow::Gameplay::Weapons {

class GunVisualsBehaviour;

// The automatic gun's mechanism, built in code: the firing cycle (0.067 s) on the player's clock,
// the magazine and cocking motions on real time. Each motion is built once and replayed.
class AutomaticGunAnimator : public Smeltry::Cogwork, public IGenericGunAnimator {
    SMELTRY_TYPE(AutomaticGunAnimator, Smeltry::Cogwork)

  public:
    static constexpr float kShotDelay = 0.02f;
    static constexpr float kHammerDuration = 0.047f;
    static constexpr float kEjectionDelay = 0.021f;
    static constexpr float kFireCycle = kShotDelay + kHammerDuration;

    AutomaticGunAnimator();
    ~AutomaticGunAnimator() override;
    static void Describe(Smeltry::TypeBuilder<AutomaticGunAnimator>& t);

    void PlayFire(Smeltry::Action fire, Smeltry::Action ammoEjection, Smeltry::Action fireComplete) override;
    void UpdateTrigger(float triggerState) override;
    void PlayEjectMagazine(Smeltry::Action onComplete);
    void PlayInsertMagazine(Smeltry::Action onComplete);
    void PlayCocking(Smeltry::Action onComplete);

    Smeltry::Ref<GunVisualsBehaviour> gunVisualsBehaviour;
    Smeltry::Ref<Smeltry::Transform> trigger;
    Smeltry::Ref<Smeltry::Transform> handle;
    Smeltry::Ref<Smeltry::Transform> magazineParent;
    Smeltry::Ref<Smeltry::Transform> hammer;
    float endSmokeDelay = 0.3f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Build();

    Smeltry::Action onFire;
    Smeltry::Action onAmmoEjection;
    Smeltry::Action onFireComplete;
    bool hasFired = false;
    bool hasEjected = false;
    bool hasCompleted = false;
    Tarsk::Utils::RangedValue triggerZRange{0.0f, 0.0f};
    // A single timed tween whose own updates end the cycle, so a shot plays it without handing it
    // a callback to keep: nothing is allocated per shot.
    std::shared_ptr<VORN::Tween::AbstractAnimation> fireAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> ejectMagazineAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> insertMagazineAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> cockingAnimation;
};

}  // namespace Grimhollow::Gameplay::Weapons
