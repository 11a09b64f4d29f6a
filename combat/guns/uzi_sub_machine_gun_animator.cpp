/*
 * Connects the states of the bolt's machine with the actions the gun hands in. Awake registers one
 * callback for entering ReadyToFire and one for the first timing of HammerSwing. Each runs the
 * action stored last, so the play methods store theirs before they set the trigger.
 */
#include "combat/guns/uzi_sub_machine_gun_animator.h"

#include "foundation/animation/animator_state_callback.h"

namespace Grimhollow::Gameplay::Weapons {

void UziSubMachineGunAnimator::Awake() {
    SingleCartridgeAnimator::Awake();
    Smeltry::Animator* machine = animator.Get();
    if (machine == nullptr) return;
    RequireStateCallback("ReadyToFire")->RegisterEntryCallback(machine, [this] {
        if (onReadyToFire) onReadyToFire();
    });
    RequireStateCallback("HammerSwing")->RegisterCallback(machine, 0, [this] {
        if (onAmmoLoaded) onAmmoLoaded();
    });
}

// The registered callbacks capture this object and sit in behaviours shared with other guns, so
// they must go before it does; passing the machine limits the removal to its own. The lookups
// accept a missing callback, since Awake throws when the controller lacks one.
void UziSubMachineGunAnimator::OnDestroy() {
    if (Smeltry::Animator* machine = animator.Get()) {
        if (auto* swing = Tarsk::Utils::AnimatorStateCallbackUtil::GetStateCallback(machine, "HammerSwing"))
            swing->RemoveCallback(machine, -1);
        if (auto* ready = Tarsk::Utils::AnimatorStateCallbackUtil::GetStateCallback(machine, "ReadyToFire"))
            ready->RemoveEntryCallback(machine);
    }
    onReadyToFire = {};
    onAmmoLoaded = {};
    SingleCartridgeAnimator::OnDestroy();
}

void UziSubMachineGunAnimator::PlayCocking(Smeltry::Action readyToFire) {
    onReadyToFire = std::move(readyToFire);
    if (Smeltry::Animator* machine = animator.Get()) machine->SetTrigger(COCKING);
}

void UziSubMachineGunAnimator::PlayHammerSwing(Smeltry::Action ammoLoaded) {
    onAmmoLoaded = std::move(ammoLoaded);
    if (Smeltry::Animator* machine = animator.Get()) machine->SetTrigger(HAMMER_SWING);
}

void UziSubMachineGunAnimator::PlayOutOfAmmo() {
    if (Smeltry::Animator* machine = animator.Get()) machine->SetTrigger(OUT_OF_AMMO);
}

void UziSubMachineGunAnimator::PlayFireAnimation() {
    if (Smeltry::Animator* machine = animator.Get()) machine->SetTrigger(FIRE);
}

}  // namespace Grimhollow::Gameplay::Weapons
