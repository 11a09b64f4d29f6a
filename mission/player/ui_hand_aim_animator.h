/*
 * Declares the component that links an aim sensor, an interactor and a hand model. It has no flag
 * for aiming: the reference to the playing state serves as one, so the two cannot disagree.
 */
#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "mission/player/visual_hand.h"

namespace Smeltry {
class PlaybackState;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Core::VR::Rig {
class VrInteractor;
}
namespace Grimhollow::Gameplay::Sensors {
class AimSensor;
}

namespace Grimhollow::Gameplay {

// The pointing hand of a menu takes an aiming pose while it points at a target.
class UiHandAimAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(UiHandAimAnimator, Smeltry::Cogwork)

  public:
    // Full fade times: 0.1 into the aiming pose and 0.2 back to rest, so the hand answers a target
    // twice as fast as it relaxes.
    static constexpr float kAimInDuration = 0.1f;
    static constexpr float kAimOutDuration = 0.2f;

    static void Describe(Smeltry::TypeBuilder<UiHandAimAnimator>& t);

    bool IsAiming() const { return aimTorvelState.Get() != nullptr; }

    Smeltry::Ref<Sensors::AimSensor> aimSensor;
    Smeltry::Ref<Core::VR::Rig::VrInteractor> mainInteractor;
    Smeltry::Ref<VisualHand> visualHand;
    VisualHand::HandAnimationInfo aimAnimation;

  protected:
    void Update() override;

  private:
    void StopAimAnimation();

    Smeltry::Ref<Smeltry::PlaybackState> aimTorvelState;
};

}  // namespace Grimhollow::Gameplay
