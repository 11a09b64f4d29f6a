#pragma once

#include <memory>

#include "combat/damage/abstract_throwable_behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace VORN::Utils {
class Timer;
}

namespace Grimhollow::Gameplay::Damage {

class ExplosionBehaviour;
class ExplosionTrigger;

// A hand grenade: the first grab pulls the pin and starts a fuse on real time that no later grab
// resets; once thrown a shot or a blast sets it off early; when the fuse runs out it leaves the
// hand that still holds it and goes off. It is thrown like any throwable.
class GrenadeBehaviour final : public AbstractThrowableBehaviour {
    SMELTRY_TYPE(GrenadeBehaviour, AbstractThrowableBehaviour)

  public:
    static void Describe(Smeltry::TypeBuilder<GrenadeBehaviour>& t);

    GrenadeBehaviour();
    ~GrenadeBehaviour() override;

    bool IsFuseLit() const { return fuseTimer != nullptr; }

    Smeltry::Ref<ExplosionBehaviour> explosionBehaviour;
    Smeltry::Ref<ExplosionTrigger> explosionTrigger;
    float fuseDuration = 5.0f;

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnItemGrabbed(GameplayHand* hand) override;
    void OnItemReleased(GameplayHand* hand) override;

  private:
    void HandleFuseExpired();

    std::unique_ptr<VORN::Utils::Timer> fuseTimer;
};

}  // namespace Grimhollow::Gameplay::Damage
