/*
 * Connects a gun to the fire state of its animation state machine. On waking it registers one set
 * of callbacks there; each PlayFire then stores the gun's actions and starts the animation, and
 * the state calls them as it reaches its moments. Derived animators supply the name of the state
 * callback and the way the animation is started. The same code moves the trigger between its rest
 * pose and its pulled pose.
 */
#include "combat/guns/single_cartridge_animator.h"

#include "combat/guns/gun_visuals_behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/animation/animator_state_callback.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// Euler angle in degrees brought into -180..180, so a trigger at rest reads 0 rather than 360.
float Signed(float degrees) {
    // 350 becomes -10, while exactly 180 is left as it is.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

void Call(const Smeltry::Action& action) {
    // A moment may arrive when no action is stored, before the first shot or after teardown, and
    // is then ignored.
    if (action) action();
}

}  // namespace

void SingleCartridgeAnimator::Describe(Smeltry::TypeBuilder<SingleCartridgeAnimator>& t) {
    t.Field("gunVisualsBehaviour", &SingleCartridgeAnimator::gunVisualsBehaviour);
    t.Field("triggerTransform", &SingleCartridgeAnimator::triggerTransform);
    t.Field("triggerPositionZDelta", &SingleCartridgeAnimator::triggerPositionZDelta);
    t.Field("triggerRotationXDelta", &SingleCartridgeAnimator::triggerRotationXDelta);
    t.Field("endSmokeDelay", &SingleCartridgeAnimator::endSmokeDelay);
}

Tarsk::Utils::AnimatorStateCallback* SingleCartridgeAnimator::RequireStateCallback(
    const std::string& identifier) const {
    Tarsk::Utils::AnimatorStateCallback* callback =
        Tarsk::Utils::AnimatorStateCallbackUtil::GetStateCallback(animator.Get(), identifier);
    if (callback == nullptr) {
        // Fails on waking and names the state, since otherwise the gun would wait for a shot that
        // never reports back.
        throw Smeltry::InvalidOperationException("The gun's state machine has no \"" + identifier +
                                                 "\" state callback");
    }
    return callback;
}

void SingleCartridgeAnimator::Awake() {
    AbstractPlayerDeltaAnimator::Awake();
    Smeltry::Animator* machine = animator.Get();
    if (machine == nullptr) return;
    // A gun put away in the holster keeps its slide or bolt where it was.
    machine->SetKeepAnimatorStateOnDisable(true);
    if (const Smeltry::Transform* finger = triggerTransform.Get()) {
        // The rest pose is sampled once and both ranges start from it. Pulling lowers z and raises
        // the x angle: a rest z of 0.02 with a delta of 0.01 ends at 0.01.
        const float restZ = finger->LocalPosition().z;
        const float restX = Signed(Smeltry::Quaternion::EulerAngles(finger->LocalRotation()).x);
        triggerPositionZRange = Tarsk::Utils::RangedValue(restZ, restZ - triggerPositionZDelta);
        triggerRotationXRange = Tarsk::Utils::RangedValue(restX, restX + triggerRotationXDelta);
    }
    // Remembered so that OnDestroy unhooks from the machine that was registered here, even if the
    // animator field has changed since. It is set before the lookup that may throw.
    registeredAnimator = machine;
    Tarsk::Utils::AnimatorStateCallback* fire = RequireStateCallback(FireCallbackIdentifier());
    // The lambdas capture this and read the stored actions when they run, so they need registering
    // only once. Moment 0 is the shot, moment 1 the ejection, and leaving the state completes the
    // cycle.
    fire->RegisterCallback(machine, 0, [this] {
        if (GunVisualsBehaviour* visuals = gunVisualsBehaviour.Get()) {
            visuals->PlayMuzzleFlash();
            visuals->PlayEndSmoke(endSmokeDelay);
        }
        Call(onFire);
    });
    fire->RegisterCallback(machine, 1, [this] { Call(onAmmoEjection); });
    fire->RegisterExitCallback(machine, [this] { Call(onFireComplete); });
}

void SingleCartridgeAnimator::OnDestroy() {
    // The machine's behaviours outlive this gun: its moments must not call into it any more.
    if (Smeltry::Animator* machine = registeredAnimator.Get()) {
        // Finds the state by the same identifier as Awake, so an override must return a constant
        // name. A missing state is skipped here rather than thrown on.
        if (auto* fire = Tarsk::Utils::AnimatorStateCallbackUtil::GetStateCallback(
                machine, FireCallbackIdentifier())) {
            fire->RemoveCallback(machine, -1);
            fire->RemoveExitCallback(machine);
        }
    }
    onFire = {};
    onAmmoEjection = {};
    onFireComplete = {};
}

void SingleCartridgeAnimator::PlayFire(Smeltry::Action fire, Smeltry::Action ammoEjection,
                                       Smeltry::Action fireComplete) {
    // All three are stored before the animation starts, so its first moment already finds the new
    // actions. They replace those of the previous shot; nothing is queued.
    onFire = std::move(fire);
    onAmmoEjection = std::move(ammoEjection);
    onFireComplete = std::move(fireComplete);
    PlayFireAnimation();
}

void SingleCartridgeAnimator::UpdateTrigger(float triggerState) {
    Smeltry::Transform* finger = triggerTransform.Get();
    if (finger == nullptr) return;
    glm::vec3 position = finger->LocalPosition();
    // State 0 is the rest pose and 1 the full pull. Just this axis, and x of the rotation below,
    // are overwritten; the others keep their current values.
    position.z = triggerPositionZRange.Lerp(triggerState);
    finger->SetLocalPosition(position);
    glm::vec3 angles = Smeltry::Quaternion::EulerAngles(finger->LocalRotation());
    angles.x = triggerRotationXRange.Lerp(triggerState);
    finger->SetLocalRotation(Smeltry::Quaternion::Euler(angles));
}

}  // namespace Grimhollow::Gameplay::Weapons
