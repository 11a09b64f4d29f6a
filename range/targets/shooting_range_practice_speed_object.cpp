/*
 * Counts hits on a target and, on the last one required, swaps it for its broken version, pushes
 * the pieces away and reports a point. HandleBulletHit only extracts the bullet's force; TakeHit
 * holds the counting and the break. hitsReceived and isFinished carry the progress between hits,
 * and Init resets them along with the visuals and pieces.
 */
#include "range/targets/shooting_range_practice_speed_object.h"

#include "combat/weapons/bullet.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "range/targets/shooting_range_target_piece.h"

namespace Grimhollow::ShootingRange {

void ShootingRangePracticeSpeedObject::Describe(Smeltry::TypeBuilder<ShootingRangePracticeSpeedObject>& t) {
    t.Field("hitVfx", &ShootingRangePracticeSpeedObject::hitVfx);
    t.Field("preHitVisual", &ShootingRangePracticeSpeedObject::preHitVisual);
    t.Field("postHitVisual", &ShootingRangePracticeSpeedObject::postHitVisual);
    t.Field("targetRigidbodies", &ShootingRangePracticeSpeedObject::targetRigidbodies);
    t.Field("hitsRequired", &ShootingRangePracticeSpeedObject::hitsRequired);
}

void ShootingRangePracticeSpeedObject::Init() {
    AbstractShootingRangeBulletHitReceiver::Init();
    hitsReceived = 0;
    SetHitState(false);
    for (const auto& piece : targetRigidbodies) {
        if (ShootingRangeTargetPiece* p = piece.Get()) p->Init();
    }
}

// The broken version is moved to where the whole one stands at the moment of the break, so a
// moving target breaks in place.
void ShootingRangePracticeSpeedObject::SetHitState(bool isHit) {
    if (Smeltry::Collider* own = collider.Get()) own->SetEnabled(!isHit);
    Smeltry::Trellin* pre = preHitVisual.Get();
    Smeltry::Trellin* post = postHitVisual.Get();
    if (pre != nullptr) pre->SetActive(!isHit);
    if (post != nullptr) post->SetActive(isHit);
    if (isHit && pre != nullptr && post != nullptr) {
        post->GetTransform()->SetPositionAndRotation(pre->GetTransform()->Position(),
                                                     pre->GetTransform()->Rotation());
    }
}

void ShootingRangePracticeSpeedObject::HandleBulletHit(Gameplay::Weapons::Bullet* bullet,
                                                       const Smeltry::RaycastHit& hit) {
    // Without a bullet the force is zero, but the hit still counts.
    TakeHit(bullet != nullptr ? bullet->ImpactForce() : 0.0f, hit);
}

// With hitsRequired at 3, hits 1 and 2 only play the effect, hit 3 breaks the target and hit 4
// returns at once. hitsRequired must be at least 1: at 0 the first hit already exceeds it and the
// target cannot break.
void ShootingRangePracticeSpeedObject::TakeHit(float impactForce, const Smeltry::RaycastHit& hit) {
    if (isFinished) return;
    ++hitsReceived;
    if (hitsReceived > hitsRequired) return;
    if (Smeltry::ParticleSystem* vfx = hitVfx.Get()) {
        vfx->GetTransform()->SetPositionAndRotation(hit.point,
                                                    Smeltry::Quaternion::LookRotation(-hit.normal));
        vfx->Play();
    }
    if (hitsReceived != hitsRequired) return;
    isFinished = true;
    SetHitState(true);
    // A single piece flies along the shot: force 2 on a normal of (0, 0, -1) gives (0, 0, 2).
    // Several pieces are blown apart from the hit point instead, and an empty list just skips the
    // push.
    if (targetRigidbodies.size() == 1) {
        if (ShootingRangeTargetPiece* p = targetRigidbodies.front().Get())
            p->AddImpact(impactForce * -hit.normal);
    } else {
        for (const auto& piece : targetRigidbodies) {
            if (ShootingRangeTargetPiece* p = piece.Get())
                p->AddExplosion(EXPLOSION_STRENGTH, hit.point, EXPLOSION_RADIUS);
        }
    }
    // Reported last, so a listener finds the target already finished and broken.
    ReportHit(TargetHitData{1.0f, 0.0f});
}

}  // namespace Grimhollow::ShootingRange
