#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "range/shooting_range_sounds.h"

namespace Smeltry {
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::ShootingRange {

// Brings a target's hit receiver into play and takes it out again; the expiry callback of Show
// tells the group that the target's time ran out.
class AbstractShootingRangeAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractShootingRangeAnimator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractShootingRangeAnimator>& t);

    virtual void Init(Smeltry::Trellin* receiverObject) = 0;
    virtual void Show(Smeltry::Action onExpired) = 0;
    virtual void Hide() = 0;
    virtual void AbortAllAnimations() = 0;

    float delay = 0.0f;
    bool hasDuration = true;
    float duration = 0.0f;
    Utils::VellumDropdowns::WiseEvent appearSFXEvent{RangeSounds::PLAY_SFX_RANGE_GROUND_TARGET_UP};
    Utils::VellumDropdowns::WiseEvent disappearSFXEvent{RangeSounds::PLAY_SFX_RANGE_GROUND_TARGET_DOWN};
    Utils::VellumDropdowns::WiseEvent stoppedMovingSFXEvent;

  protected:
    void OnDestroy() override { AbortAllAnimations(); }
    void SetReceiverActive(bool value) const;

    Smeltry::Ref<Smeltry::Trellin> bulletHitReceiver;
};

}  // namespace Grimhollow::ShootingRange
