#pragma once

#include <memory>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::Tween {
class AnimationCollection;
}

namespace Grimhollow::Gameplay::Weapons {

class GunVisualsBehaviour;

// The double barrel's break action, built in code on real time: the lever turns, the barrels drop
// open and throw the shells, and close again. Shots have no motion, only the flash at the barrel
// that fired. Each motion is built once and replayed.
class DoubleBarrelShotgunAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(DoubleBarrelShotgunAnimator, Smeltry::Cogwork)

  public:
    static constexpr float kEjectionDelay = 0.075f;
    static constexpr float kBreakOpenDuration = 0.55f;
    static constexpr float kCloseUpDuration = 0.4f;

    DoubleBarrelShotgunAnimator();
    ~DoubleBarrelShotgunAnimator() override;
    static void Describe(Smeltry::TypeBuilder<DoubleBarrelShotgunAnimator>& t);

    void UpdateTrigger(float triggerState);
    // The flash at the barrel that fires: the flash object is mirrored to that side.
    void PlayFire(bool isOnLeftBarrel);
    void PlayBreakOpen(Smeltry::Action onEjection, Smeltry::Action onComplete);
    void PlayCloseUp(Smeltry::Action onComplete);

    Smeltry::Ref<GunVisualsBehaviour> gunVisualsBehaviour;
    Smeltry::Ref<Smeltry::Transform> trigger;
    Smeltry::Ref<Smeltry::Transform> barrels;
    Smeltry::Ref<Smeltry::Transform> lever;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Build();

    std::shared_ptr<VORN::Tween::AnimationCollection> breakOpenAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> closeUpAnimation;
    Smeltry::Action ejectionCallback;
};

}  // namespace Grimhollow::Gameplay::Weapons
