/*
 * Builds four motions from the parts' rest positions and plays them on request: the fire cycle,
 * magazine out, magazine in, and cocking. The fire cycle reports its shot, case ejection and end
 * through callbacks stored by PlayFire, while the others take a single callback for their end.
 * Firing runs on the player's time scale and the rest on unscaled time. Motions are built once, in
 * Awake or at the first play, and aborted in OnDestroy.
 */
#include "combat/guns/automatic_gun_animator.h"

#include "combat/guns/animator_parts.h"
#include "combat/guns/gun_visuals_behaviour.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::AnimationCollection;
using VORN::Tween::Easings::Ease;

}  // namespace

AutomaticGunAnimator::AutomaticGunAnimator() = default;
AutomaticGunAnimator::~AutomaticGunAnimator() = default;

void AutomaticGunAnimator::Describe(Smeltry::TypeBuilder<AutomaticGunAnimator>& t) {
    t.Field("gunVisualsBehaviour", &AutomaticGunAnimator::gunVisualsBehaviour);
    t.Field("trigger", &AutomaticGunAnimator::trigger);
    t.Field("handle", &AutomaticGunAnimator::handle);
    t.Field("magazineParent", &AutomaticGunAnimator::magazineParent);
    t.Field("hammer", &AutomaticGunAnimator::hammer);
    t.Field("endSmokeDelay", &AutomaticGunAnimator::endSmokeDelay);
}

void AutomaticGunAnimator::Awake() {
    // A Play call may have come before Awake and built the motions already.
    if (fireAnimation == nullptr) Build();
}

void AutomaticGunAnimator::Build() {
    Smeltry::Transform* own = GetTransform();
    Smeltry::Transform* hammerPart = PartOr(hammer.Get(), own);
    Smeltry::Transform* handlePart = PartOr(handle.Get(), own);
    Smeltry::Transform* magazinePart = PartOr(magazineParent.Get(), own);
    if (const Smeltry::Transform* finger = trigger.Get()) {
        const float rest = finger->LocalPosition().z;
        // A rest position of 0.05 gives a range from 0.05 to 0.04. The rest is read from the
        // transform, so this must run before UpdateTrigger first moves the trigger, or a pulled
        // position would count as the rest.
        triggerZRange = Tarsk::Utils::RangedValue(rest, rest - 0.01f);
    }
    // The motions below use absolute positions worked out from these, so the parts must be at rest
    // when Build runs; an offset present now would be kept in every later play.
    const glm::vec3 h = hammer.Get() != nullptr ? hammerPart->LocalPosition() : glm::vec3(0.0f);
    const glm::vec3 k = handle.Get() != nullptr ? handlePart->LocalPosition() : glm::vec3(0.0f);
    const glm::vec3 m = magazineParent.Get() != nullptr ? magazinePart->LocalPosition() : glm::vec3(0.0f);

    // One timed step drives the whole cycle, so the cycle lasts its 0.067 s and no more: the shot at
    // 0.02 s, then the hammer out and back over 0.047 s with the case thrown 0.021 s into it.
    const bool hasHammer = hammer.Get() != nullptr;
    // The value runs from 0 to kFireCycle over kFireCycle seconds, so t is the time since the
    // cycle began. The lambda holds a bare this, which is why OnDestroy has to abort the
    // animation.
    auto cycle = std::make_shared<VORN::Tween::CustomAnimation<void>>(
        [this, hammerPart, h, hasHammer](float t) {
            // Each mark is tested with a flag and >=, since frames rarely land on it exactly. One
            // long frame can pass all three marks; shot, ejection and completion then still happen
            // once each, in this order.
            if (!hasFired && t >= kShotDelay) {
                hasFired = true;
                if (GunVisualsBehaviour* visuals = gunVisualsBehaviour.Get()) {
                    visuals->PlayMuzzleFlash();
                    visuals->PlayEndSmoke(endSmokeDelay);
                }
                if (onFire) onFire();
            }
            if (!hasEjected && t >= kShotDelay + kEjectionDelay) {
                hasEjected = true;
                if (onAmmoEjection) onAmmoEjection();
            }
            if (hasHammer && t >= kShotDelay) {
                // At t = 0.0435 this is (0.0435 - 0.02) / 0.047 = 0.5, half way through the
                // hammer's travel. It is capped at 1 below, so rounding at the end cannot carry
                // the curve past its range.
                const float k = (t - kShotDelay) / kHammerDuration;
                hammerPart->SetLocalPosition(h - glm::vec3(0.0f, 0.0f, 0.041f) *
                                                     Ease::PingPong::Parabola(k < 1.0f ? k : 1.0f));
            }
            if (!hasCompleted && t >= kFireCycle) {
                // Set before the callback, which may call PlayFire and so reset the flags. Setting
                // it afterwards would mark the new cycle as complete, and its own end would never
                // be reported.
                hasCompleted = true;
                // Held for the call: the gun may start the next cycle from it.
                const Smeltry::Action complete = onFireComplete;
                if (complete) complete();
            }
        },
        0.0f, kFireCycle, kFireCycle);
    cycle->SetAnimationDriver(TimeService::PlayerTimeScaleAnimationDriver::Instance());
    fireAnimation = std::move(cycle);

    // The steps follow one another: the magazine tilts for 0.25 s, then slides out for 0.17 s,
    // 0.42 s in all.
    ejectMagazineAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    ejectMagazineAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::RotateLocal(*ejectMagazineAnimation, magazinePart, glm::vec3(0.0f), {12.0f, 0.0f, 0.0f}, 0.25f,
                       Ease::Back::Out);
    Build::MoveLocal(*ejectMagazineAnimation, magazinePart, m, m + glm::vec3(0.0f, 0.012f, -0.14f), 0.17f,
                     Ease::Quad::In);

    // The eject motion in reverse, 0.22 s of sliding and 0.16 s of turning back. It starts at the
    // offset and tilt where the eject motion ends, so change both together or the magazine will
    // jump.
    insertMagazineAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    insertMagazineAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::MoveLocal(*insertMagazineAnimation, magazinePart, m + glm::vec3(0.0f, 0.012f, -0.14f), m, 0.22f,
                     Ease::Quad::InOut);
    Build::RotateLocal(*insertMagazineAnimation, magazinePart, {12.0f, 0.0f, 0.0f}, glm::vec3(0.0f), 0.16f,
                       Ease::Expo::Out);

    // Handle and hammer move side by side, so the whole takes 0.6 s and not 1.2 s. The ping-pong
    // ease brings both back, so no return motion is needed.
    cockingAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    cockingAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::MoveLocal(*cockingAnimation, handlePart, k, k - glm::vec3(0.0f, 0.0f, 0.06f), 0.6f,
                     Ease::PingPong::Parabola);
    Build::MoveLocal(*cockingAnimation, hammerPart, h, h - glm::vec3(0.0f, 0.0f, 0.041f), 0.6f,
                     Ease::PingPong::Parabola);
}

void AutomaticGunAnimator::PlayFire(Smeltry::Action fire, Smeltry::Action ammoEjection,
                                    Smeltry::Action fireComplete) {
    if (fireAnimation == nullptr) Build();
    // Callbacks and flags must be in place before Play, because the cycle's step reads them. After
    // a full cycle the flags are all true, and without the reset the next one would fire nothing.
    onFire = std::move(fire);
    onAmmoEjection = std::move(ammoEjection);
    onFireComplete = std::move(fireComplete);
    hasFired = false;
    hasEjected = false;
    hasCompleted = false;
    fireAnimation->Play();
}

void AutomaticGunAnimator::UpdateTrigger(float triggerState) {
    if (Smeltry::Transform* finger = trigger.Get()) {
        glm::vec3 position = finger->LocalPosition();
        // Only z changes; x and y stay as they are on the transform.
        position.z = triggerZRange.Lerp(triggerState);
        finger->SetLocalPosition(position);
    }
}

void AutomaticGunAnimator::PlayEjectMagazine(Smeltry::Action onComplete) {
    // Build makes all four motions together, so one missing means none exists yet and nothing is
    // built twice.
    if (ejectMagazineAnimation == nullptr) Build();
    ejectMagazineAnimation->Play(std::move(onComplete));
}

void AutomaticGunAnimator::PlayInsertMagazine(Smeltry::Action onComplete) {
    if (insertMagazineAnimation == nullptr) Build();
    insertMagazineAnimation->Play(std::move(onComplete));
}

void AutomaticGunAnimator::PlayCocking(Smeltry::Action onComplete) {
    if (cockingAnimation == nullptr) Build();
    cockingAnimation->Play(std::move(onComplete));
}

void AutomaticGunAnimator::OnDestroy() {
    // The null checks cover an animator destroyed before anything was built.
    if (fireAnimation != nullptr) fireAnimation->Abort();
    for (const auto& animation : {ejectMagazineAnimation, insertMagazineAnimation, cockingAnimation}) {
        if (animation != nullptr) animation->Abort();
    }
}

}  // namespace Grimhollow::Gameplay::Weapons
