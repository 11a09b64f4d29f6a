/*
 * Declares the link between a target's animator and its hit receiver, with the state a wave reads
 * from it: finished, and to be avoided. Init sets both flags anew, and in between only a hit
 * changes the finished one.
 */
#pragma once

#include <functional>

#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "range/shooting_range_sounds.h"
#include "range/target_hit_data.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeAnimator;
class AbstractShootingRangeBulletHitReceiver;

// One target of a group: its animator brings its hit receiver into view and away again.
class ShootingRangeTarget : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeTarget, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeTarget>& t);

    void Init();
    void Show(Smeltry::Action onExpired);
    void Hide();
    // A design-time tool's; nothing calls it while the game runs.
    void SetAnimator(AbstractShootingRangeAnimator* animator);

    bool IsFinished() const { return isFinished; }
    bool ShouldAvoid() const { return shouldAvoid; }
    AbstractShootingRangeAnimator* Animator() const { return shootingRangeAnimator.Get(); }
    AbstractShootingRangeBulletHitReceiver* Receiver() const { return shootingRangeBulletHitReceiver.Get(); }

    // One slot, not a list: a wave's Begin replaces whatever was set before. It runs after
    // isFinished has been brought up to date.
    std::function<void(const TargetHitData&)> OnHitCallback;

    Smeltry::Ref<AbstractShootingRangeAnimator> shootingRangeAnimator;
    Smeltry::Ref<AbstractShootingRangeBulletHitReceiver> shootingRangeBulletHitReceiver;
    Utils::VellumDropdowns::WiseSwitch onHitSFXSwitch;
    // Posted at every hit that reaches the target, including those a dummy survives.
    Utils::VellumDropdowns::WiseEvent onHitSFXEvent{RangeSounds::PLAY_SFX_RANGE_TARGET_DESTROYED};

  protected:
    void Start() override;

  private:
    void HandleHit(const TargetHitData& hit);
    void HookReceiver();

    bool isFinished = false;
    bool shouldAvoid = false;
};

}  // namespace Grimhollow::ShootingRange
