/*
 * Counts bullet hits on a breakable target and, on the last one needed, swaps its intact model for
 * the broken one. HandleBulletHit raises totalHits, which IsBroken and ShowHintArrow depend on,
 * and calls Break as the count reaches hitsRequired. Null references are skipped, so a target can
 * do without an arrow, a body or either model.
 */
#include "combat/targets/basic_shooting_target.h"

#include "combat/targets/shooting_target_vfx.h"
#include "combat/weapons/bullet.h"
#include "story/tutorial/hint_arrow_animator.h"

namespace Grimhollow::Gameplay::Targets {

void BasicShootingTarget::Describe(Smeltry::TypeBuilder<BasicShootingTarget>& t) {
    t.Field("hitVfx", &BasicShootingTarget::hitVfx);
    t.Field("beforeHit", &BasicShootingTarget::beforeHit);
    t.Field("afterHit", &BasicShootingTarget::afterHit);
    t.Field("hitCollider", &BasicShootingTarget::hitCollider);
    t.Field("targetRigidbody", &BasicShootingTarget::targetRigidbody);
    t.Field("hintArrow", &BasicShootingTarget::hintArrow);
    t.Field("hitsRequired", &BasicShootingTarget::hitsRequired);
    t.Field("breakSfx", &BasicShootingTarget::breakSfx);
    t.Field("totalHits", &BasicShootingTarget::totalHits);
    t.Event("OnDestroyed", &BasicShootingTarget::OnDestroyed);
    t.Method("ShowHintArrow", &BasicShootingTarget::ShowHintArrow);
    t.Method("SetCollision", &BasicShootingTarget::SetCollision);
}

void BasicShootingTarget::HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) {
    ++totalHits;
    // With hitsRequired 3, hits 1 and 2 only play particles, hit 3 also breaks the target and hit
    // 4 stops here. hitsRequired must be at least 1: at 0 the first hit already returns.
    if (totalHits > hitsRequired) return;
    PlayHitVfx(hitVfx.Get(), hit);
    if (totalHits == hitsRequired) Break(bullet, hit);
}

void BasicShootingTarget::Break(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) {
    if (Smeltry::Trellin* intact = beforeHit.Get()) intact->SetActive(false);
    if (Smeltry::Trellin* broken = afterHit.Get()) broken->SetActive(true);
    if (::Grimhollow::Tutorial::HintArrowAnimator* arrow = hintArrow.Get()) arrow->Stop();
    if (Smeltry::Rigidbody* body = targetRigidbody.Get()) {
        // Only a target with a body leaves its parent. A null bullet gives no push, but the target
        // is still detached.
        GetTransform()->SetParent(nullptr, true);
        const float force = bullet != nullptr ? bullet->ImpactForce() : 0.0f;
        body->AddForce(-hit.normal * force, Smeltry::ForceMode::Impulse);
    }
    breakSfx.Post(GetTrellin());
    // Comes last, so listeners find the models swapped and IsBroken already true.
    OnDestroyed.Invoke();
}

void BasicShootingTarget::ShowHintArrow() {
    ::Grimhollow::Tutorial::HintArrowAnimator* arrow = hintArrow.Get();
    if (arrow != nullptr && !IsBroken()) arrow->Play();
}

void BasicShootingTarget::SetCollision(bool enable) {
    if (Smeltry::Collider* collider = hitCollider.Get()) collider->SetEnabled(enable);
}

}  // namespace Grimhollow::Gameplay::Targets
