#pragma once

#include <functional>
#include <vector>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"
#include "range/target_hit_data.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::ShootingRange {

class ShootingRangeTarget;

// One group of a course: its targets appear together, their hits go up to the course, and the
// group completes once every target that may be shot is destroyed or has expired. It resets itself
// a few seconds after it ends.
class ShootingRangeTargetWave : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeTargetWave, Smeltry::Cogwork)

  public:
    static constexpr float CLEANUP_WAIT_TIME = 4.5f;

    static void Describe(Smeltry::TypeBuilder<ShootingRangeTargetWave>& t);

    ShootingRangeTargetWave();

    void Init();
    void Begin(std::function<void(const TargetHitData&)> onHitCallback, Smeltry::Action onMiss,
               Smeltry::Action onComplete);
    void End();
    float AdditionalDelay() const { return additionalDelay; }
    const std::vector<Smeltry::Ref<ShootingRangeTarget>>& AvoidableTargets() const {
        return avoidableTargets;
    }
    bool IsResetPending() const { return cleanUpDelay.IsRunning(); }

    std::vector<Smeltry::Ref<ShootingRangeTarget>> shootingRangeTargets;
    float additionalDelay = 0.0f;

  protected:
    void OnDestroy() override { cleanUpDelay.Stop(); }

  private:
    bool IsAvoidable(const ShootingRangeTarget* target) const;
    // Counts the target at its index once, however many reports it sends.
    void Count(std::size_t index);
    void CheckGroup();
    void StartResetWait();

    std::vector<Smeltry::Ref<ShootingRangeTarget>> avoidableTargets;
    std::vector<bool> counted;
    int finishedTargets = 0;
    std::function<void(const TargetHitData&)> onHit;
    Smeltry::Action onMissed;
    Smeltry::Action onCompleted;
    VORN::Utils::Timer cleanUpDelay{CLEANUP_WAIT_TIME};
};

}  // namespace Grimhollow::ShootingRange
