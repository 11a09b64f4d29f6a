#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/object/type_macro.h"
#include "range/targets/abstract_shooting_range_animator.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}
namespace VORN::Tween {
class MoveAnimation;
class SequencedAnimation;
}  // namespace VORN::Tween

namespace Grimhollow::ShootingRange {

// Raises a target (flipping it up where it flips), may slide it while it stands, and lowers it
// after its duration. Showing and sliding run on game time, so a pause holds them; hiding runs on
// real time.
class ShootingRangeMovementAnimator : public AbstractShootingRangeAnimator {
    SMELTRY_TYPE(ShootingRangeMovementAnimator, AbstractShootingRangeAnimator)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeMovementAnimator>& t);

    ShootingRangeMovementAnimator();
    ~ShootingRangeMovementAnimator() override;

    void Init(Smeltry::Trellin* receiverObject) override;
    void Show(Smeltry::Action onExpired) override;
    void Hide() override;
    void AbortAllAnimations() override;
    bool IsHiding() const { return isHiding; }

    bool isFlipping = false;
    glm::vec3 fromAngle{0.0f};
    glm::vec3 toAngle{0.0f};
    float flipDuration = 0.65f;
    bool isMoving = false;
    glm::vec3 fromPosition{0.0f};
    glm::vec3 toPosition{0.0f};
    float movingAnimationDuration = 0.0f;
    bool isPingPong = true;
    bool isLooping = true;

  private:
    void Build();

    bool isHiding = false;
    std::shared_ptr<VORN::Tween::SequencedAnimation> showAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> hideAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> movingAnimation;
};

}  // namespace Grimhollow::ShootingRange
