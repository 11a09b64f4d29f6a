/*
 * Turns the pistol's requests into triggers on its state machine and reports back when the slide
 * is ready. The ready callback is hooked up once on waking, while each load swaps in the action
 * that it will call.
 */
#include "combat/guns/semi_auto_pistol_animator.h"

#include "foundation/animation/animator_state_callback.h"

namespace Grimhollow::Gameplay::Weapons {

void SemiAutoPistolAnimator::Awake() {
    SingleCartridgeAnimator::Awake();
    Smeltry::Animator* machine = animator.Get();
    if (machine == nullptr) return;
    // The lambda reads onReadyToFire when the state is entered, so one registration serves every
    // load, and an entry before the first load does nothing.
    RequireStateCallback("ReadyToFire")->RegisterEntryCallback(machine, [this] {
        if (onReadyToFire) onReadyToFire();
    });
}

void SemiAutoPistolAnimator::OnDestroy() {
    if (Smeltry::Animator* machine = animator.Get()) {
        // A plain lookup rather than RequireStateCallback, which would throw during teardown if
        // the state were absent.
        if (auto* ready = Tarsk::Utils::AnimatorStateCallbackUtil::GetStateCallback(machine, "ReadyToFire"))
            ready->RemoveEntryCallback(machine);
    }
    onReadyToFire = {};
    SingleCartridgeAnimator::OnDestroy();
}

void SemiAutoPistolAnimator::Init() {
    Smeltry::Animator* machine = animator.Get();
    if (machine == nullptr) return;
    // A zero fade time switches to the idle pose without a visible blend.
    machine->CrossFadeInFixedTime(DEFAULT_IDLE, 0.0f);
    machine->SetBool(HAS_AMMO_IN_CHAMBER, true);
    machine->SetTrigger(INIT);
}

void SemiAutoPistolAnimator::LoadAmmo(Smeltry::Action readyToFire) {
    onReadyToFire = std::move(readyToFire);
    if (Smeltry::Animator* machine = animator.Get()) machine->SetTrigger(LOAD_AMMO);
}

void SemiAutoPistolAnimator::LockSlide() {
    if (Smeltry::Animator* machine = animator.Get()) machine->SetTrigger(LOCK_SLIDE);
}

void SemiAutoPistolAnimator::PlayFireAnimation() {
    if (Smeltry::Animator* machine = animator.Get()) machine->SetTrigger(FIRE);
}

}  // namespace Grimhollow::Gameplay::Weapons
