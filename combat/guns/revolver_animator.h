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

// The revolver's mechanism, built in code: the hammer fall on the player's clock, the cylinder's
// swing-out and close on real time. The trigger cocks the hammer and turns the cylinder forward
// by one chamber while the gun is ready; each motion is built once and replayed.
class RevolverAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(RevolverAnimator, Smeltry::Cogwork)

  public:
    static constexpr float CYLINDER_ROTATE_ANGLE = 51.42857f;
    static constexpr float kHammerCockedAngle = -42.0f;

    RevolverAnimator();
    ~RevolverAnimator() override;
    static void Describe(Smeltry::TypeBuilder<RevolverAnimator>& t);

    void UpdateTrigger(float delta, bool isDoubleAction);
    void PlayFire(Smeltry::Action onFire);
    void PlayMuzzleFire();
    void PlayOpenCylinder(Smeltry::Action onAmmoEjection, Smeltry::Action onComplete);
    void PlayCloseCylinder(Smeltry::Action onComplete);

    float CurrentCylinderAngle() const { return currentCylinderAngleZ; }
    float NextCylinderAngle() const { return nextCylinderAngleZ; }

    Smeltry::Ref<Smeltry::Transform> trigger;
    Smeltry::Ref<Smeltry::Transform> hammer;
    Smeltry::Ref<Smeltry::Transform> cylinder;
    Smeltry::Ref<Smeltry::Transform> crane;
    Smeltry::Ref<Smeltry::Transform> ejectorRod;
    Smeltry::Ref<GunVisualsBehaviour> gunVisualsBehaviour;
    float endSmokeDelay = 0.3f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Build();
    void SetCylinderAngle(float angle);

    std::shared_ptr<VORN::Tween::AnimationCollection> fireAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> openCylinderAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> closeCylinderAnimation;
    Smeltry::Action ammoEjectionCallback;
    Smeltry::Action closeCallback;
    float currentCylinderAngleZ = 0.0f;
    float nextCylinderAngleZ = CYLINDER_ROTATE_ANGLE;
    float cylinderRotateAnimationFromAngleZ = 0.0f;
    bool isCylinderOpened = false;
    bool isCylinderClosing = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
