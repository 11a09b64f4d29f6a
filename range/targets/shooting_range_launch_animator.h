#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "range/targets/abstract_shooting_range_animator.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry
namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::ShootingRange {

// Throws a practice object along an arc from its resting place to a landing point; the target
// expires when the flight ends. The flight runs on real time.
class ShootingRangeLaunchAnimator : public AbstractShootingRangeAnimator {
    SMELTRY_TYPE(ShootingRangeLaunchAnimator, AbstractShootingRangeAnimator)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeLaunchAnimator>& t);

    ShootingRangeLaunchAnimator();
    ~ShootingRangeLaunchAnimator() override;

    void Init(Smeltry::Trellin* receiverObject) override;
    void Show(Smeltry::Action onExpired) override;
    void Hide() override { AbortAllAnimations(); }
    void AbortAllAnimations() override;
    // The pose at progress p of the flight, 0 to 1.
    void UpdateFlight(float p);

    Smeltry::Ref<Smeltry::Transform> practiceObjectTransform;
    Smeltry::Ref<Smeltry::Transform> launchTargetTransform;
    bool shouldRotate = true;
    glm::vec3 targetLocalRotation{0.0f};
    float launchParabolicHeight = 1.0f;

  protected:
    void Awake() override;

  private:
    std::shared_ptr<VORN::Tween::SequencedAnimation> launchAnimation;
    glm::vec3 startPosition{0.0f};
    glm::vec3 startRotationEuler{0.0f};
};

}  // namespace Grimhollow::ShootingRange
