/*
 * Switches a hand between its aiming pose and its rest pose, judged anew in every Update. The
 * playback state returned by SetPose is kept as the mark that aiming has begun, and
 * StopAimAnimation clears it.
 */
#include "mission/player/ui_hand_aim_animator.h"

#include "core/sensors/aim_sensor.h"
#include "core/vr/vr_interactor.h"
#include "engine/animation/playback_state.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay {

void UiHandAimAnimator::Describe(Smeltry::TypeBuilder<UiHandAimAnimator>& t) {
    t.Field("aimSensor", &UiHandAimAnimator::aimSensor);
    t.Field("mainInteractor", &UiHandAimAnimator::mainInteractor);
    t.Field("visualHand", &UiHandAimAnimator::visualHand);
    t.Field("aimAnimation", &UiHandAimAnimator::aimAnimation);
}

void UiHandAimAnimator::Update() {
    const Core::VR::Rig::VrInteractor* interactor = mainInteractor.Get();
    // Checked before the sensor, so a hand that loses the main role stops aiming even while it
    // still points at a target.
    if (interactor == nullptr || interactor != Core::VR::Rig::VrInteractor::MainInteractor()) {
        StopAimAnimation();
        return;
    }
    const Sensors::AimSensor* sensor = aimSensor.Get();
    const bool aimed = sensor != nullptr && sensor->IsAimedAtTarget();
    // Acts only on the change; without the IsAiming test the pose would be started again every
    // frame.
    if (aimed && !IsAiming()) {
        if (VisualHand* hand = visualHand.Get())
            aimTorvelState = hand->SetPose(aimAnimation.GetTransition(), kAimInDuration);
    } else if (!aimed && IsAiming()) {
        StopAimAnimation();
    }
}

void UiHandAimAnimator::StopAimAnimation() {
    const Smeltry::PlaybackState* state = aimTorvelState.Get();
    // Only while the aim pose still plays: another pose may have taken the hand meanwhile.
    if (state == nullptr || !state->IsPlaying()) return;
    if (VisualHand* hand = visualHand.Get()) hand->ResetPose(kAimOutDuration);
    aimTorvelState = nullptr;
}

}  // namespace Grimhollow::Gameplay
