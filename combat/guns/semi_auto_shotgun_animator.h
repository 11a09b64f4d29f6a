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

// The tube shotgun's mechanism, built in code and played on the player's clock: the handle runs
// back on a shot and forward with the next shell, the carrier lifts to feed it and opens for a
// reload. Each motion is built once and replayed.
class SemiAutoShotgunAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(SemiAutoShotgunAnimator, Smeltry::Cogwork)

  public:
    static constexpr float kCaseEjectionDelay = 0.03f;
    static constexpr float kHandleBackDuration = 0.07f;

    SemiAutoShotgunAnimator();
    ~SemiAutoShotgunAnimator() override;
    static void Describe(Smeltry::TypeBuilder<SemiAutoShotgunAnimator>& t);

    void UpdateTrigger(float delta);
    // The handle runs back and stays there; the spent shell leaves on the way.
    void PlayFire(Smeltry::Action onAmmoEjection, Smeltry::Action onComplete);
    void PlayLoadAmmo(Smeltry::Action onComplete);
    void PlayClosePort(Smeltry::Action onComplete);
    // Opens the carrier for the shells.
    void PlayStartReload(Smeltry::Action onComplete);
    // Closes the carrier.
    void PlayReloadFinish(Smeltry::Action onComplete);
    void PlayCocking(Smeltry::Action onComplete);
    // The carrier opening alone, for a reload that starts with the port open.
    void PlayOpenCarrier();

    Smeltry::Ref<Smeltry::Transform> trigger;
    Smeltry::Ref<Smeltry::Transform> carrier;
    Smeltry::Ref<Smeltry::Transform> handle;
    Smeltry::Ref<GunVisualsBehaviour> gunVisualsBehaviour;
    float endSmokeDelay = 0.3f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Build();

    std::shared_ptr<VORN::Tween::AnimationCollection> fireAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> loadAmmoAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> cockingAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> closePortAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> openCarrierAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> closeCarrierAnimation;
    Smeltry::Action onAmmoEjectionCallback;
};

}  // namespace Grimhollow::Gameplay::Weapons
