/*
 * Ties an animator, which moves a target in and out of view, to the receiver that takes its hits.
 * Init resets both and reads from the receiver whether the target is one to avoid; Show and Hide
 * hand over to the animator. Hits come back through the callback set by HookReceiver to HandleHit,
 * which settles whether the target is finished, then plays the sound and passes the hit on.
 */
#include "range/targets/shooting_range_target.h"

#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "range/targets/abstract_shooting_range_animator.h"
#include "range/targets/abstract_shooting_range_bullet_hit_receiver.h"
#include "range/targets/shooting_range_dummy_health.h"
#include "range/targets/shooting_range_practice_dummy.h"

namespace Grimhollow::ShootingRange {

void ShootingRangeTarget::Describe(Smeltry::TypeBuilder<ShootingRangeTarget>& t) {
    t.Field("shootingRangeAnimator", &ShootingRangeTarget::shootingRangeAnimator);
    t.Field("shootingRangeBulletHitReceiver", &ShootingRangeTarget::shootingRangeBulletHitReceiver);
    t.Field("onHitSFXSwitch", &ShootingRangeTarget::onHitSFXSwitch);
    t.Field("onHitSFXEvent", &ShootingRangeTarget::onHitSFXEvent);
}

void ShootingRangeTarget::HookReceiver() {
    // The callback slot is overwritten, not added to, so hooking from both Start and Init still
    // gives one HandleHit per hit.
    if (AbstractShootingRangeBulletHitReceiver* receiver = shootingRangeBulletHitReceiver.Get())
        receiver->OnHitCallback = [this](const TargetHitData& hit) { HandleHit(hit); };
}

void ShootingRangeTarget::Start() {
    HookReceiver();
    if (AbstractShootingRangeBulletHitReceiver* receiver = shootingRangeBulletHitReceiver.Get())
        receiver->GetTrellin()->SetActive(false);
}

void ShootingRangeTarget::Init() {
    // A course can reset its groups before their targets' first frame.
    HookReceiver();
    AbstractShootingRangeBulletHitReceiver* receiver = shootingRangeBulletHitReceiver.Get();
    const auto* dummy = dynamic_cast<const ShootingRangePracticeDummy*>(receiver);
    shouldAvoid = dummy != nullptr && dummy->IsDunderkin();
    isFinished = false;
    if (receiver != nullptr) {
        receiver->Init();
        receiver->GetTrellin()->SetActive(false);
    }
    if (AbstractShootingRangeAnimator* animator = shootingRangeAnimator.Get()) {
        animator->AbortAllAnimations();
        animator->Init(receiver != nullptr ? receiver->GetTrellin() : nullptr);
    }
}

void ShootingRangeTarget::Show(Smeltry::Action onExpired) {
    // With no animator nothing is shown and onExpired is never called.
    if (AbstractShootingRangeAnimator* animator = shootingRangeAnimator.Get())
        animator->Show(std::move(onExpired));
}

void ShootingRangeTarget::Hide() {
    if (AbstractShootingRangeAnimator* animator = shootingRangeAnimator.Get()) animator->Hide();
}

void ShootingRangeTarget::SetAnimator(AbstractShootingRangeAnimator* animator) {
    shootingRangeAnimator = animator;
}

void ShootingRangeTarget::HandleHit(const TargetHitData& hit) {
    AbstractShootingRangeBulletHitReceiver* receiver = shootingRangeBulletHitReceiver.Get();
    const auto* dummy = dynamic_cast<const ShootingRangePracticeDummy*>(receiver);
    const ShootingRangeDummyHealth* health = dummy != nullptr ? dummy->DummyHealth() : nullptr;
    // A receiver other than a practice dummy is asked at every hit whether it is finished; a dummy
    // only once its health is at 0 or below. A dummy left with 40 health goes on with its
    // animations, and the hit is still passed on.
    if (dummy == nullptr || (health != nullptr && health->CurrentHealth() <= 0.0f)) {
        isFinished = receiver != nullptr && receiver->IsFinished();
        if (AbstractShootingRangeAnimator* animator = shootingRangeAnimator.Get())
            animator->AbortAllAnimations();
    }
    onHitSFXSwitch.SetValue(GetTrellin());
    onHitSFXEvent.Post(GetTrellin());
    // Called last, since a wave's callback reads IsFinished to decide whether to count the target.
    if (OnHitCallback) OnHitCallback(hit);
}

}  // namespace Grimhollow::ShootingRange
