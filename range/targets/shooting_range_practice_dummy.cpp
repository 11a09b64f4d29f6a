/*
 * Turns a bullet's hit into damage on the dummy's health and into a score or time report, and
 * bursts the dummy once that health is gone. The struck collider's piece sets how much of the
 * bullet's damage counts. Death comes back through an event: Awake subscribes to the health's
 * OnKilled, whose handler sets isFinished, and TakeHit reads that flag after dealing the damage.
 * Init puts the whole dummy back for the next run.
 */
#include "range/targets/shooting_range_practice_dummy.h"

#include "combat/weapons/bullet.h"
#include "engine/math/quaternion.h"
#include "engine/object/exceptions.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "range/targets/practice_dummy_piece.h"
#include "range/targets/shooting_range_dummy_health.h"
#include "range/targets/shooting_range_target_piece.h"

namespace Grimhollow::ShootingRange {

void ShootingRangePracticeDummy::Describe(Smeltry::TypeBuilder<ShootingRangePracticeDummy>& t) {
    t.Field("dummyHealth", &ShootingRangePracticeDummy::dummyHealth);
    t.Field("isDunderkin", &ShootingRangePracticeDummy::isDunderkin);
    t.Field("punishmentText", &ShootingRangePracticeDummy::punishmentText);
    t.Field("hitVfx", &ShootingRangePracticeDummy::hitVfx);
    t.Field("beforeHit", &ShootingRangePracticeDummy::beforeHit);
    t.Field("afterHit", &ShootingRangePracticeDummy::afterHit);
    t.Field("shootingRangeDummyPieces", &ShootingRangePracticeDummy::shootingRangeDummyPieces);
}

ShootingRangePracticeDummy::ShootingRangePracticeDummy() = default;

// Clearing first keeps a repeated call from subscribing twice. dummyHealth must be assigned by
// now, or kills go unnoticed and the dummy never bursts.
void ShootingRangePracticeDummy::Awake() {
    healthSubscriptions.Clear();
    if (ShootingRangeDummyHealth* health = dummyHealth.Get())
        healthSubscriptions.Add(health->OnKilled.Subscribe(this, &ShootingRangePracticeDummy::HandleKilled));
}

void ShootingRangePracticeDummy::OnDestroy() {
    healthSubscriptions.Clear();
    // The timer's callback captures this, so it must not fire after destruction. Stopping it means
    // the text has to be hidden here instead.
    if (punishmentDisplayTimer.IsRunning()) {
        punishmentDisplayTimer.Stop();
        SetPunishmentShown(false);
    }
}

void ShootingRangePracticeDummy::Init() {
    AbstractShootingRangeBulletHitReceiver::Init();
    for (const auto& piece : shootingRangeDummyPieces) {
        if (ShootingRangeTargetPiece* p = piece.Get()) p->Init();
    }
    SetHitState(false);
    if (ShootingRangeDummyHealth* health = dummyHealth.Get()) health->Init();
}

void ShootingRangePracticeDummy::HandleKilled(const Gameplay::Damage::DamageInfo&) {
    isFinished = true;
}

void ShootingRangePracticeDummy::SetPunishmentShown(bool shown) const {
    if (Smeltry::Text* text = punishmentText.Get()) text->GetTrellin()->SetActive(shown);
}

// Switches between the whole and the burst version. The own collider is on only while the dummy is
// whole, and the burst version takes over the whole one's pose, which may have moved since Init.
void ShootingRangePracticeDummy::SetHitState(bool isHit) {
    if (Smeltry::Collider* own = collider.Get()) own->SetEnabled(!isHit);
    Smeltry::Trellin* before = beforeHit.Get();
    Smeltry::Trellin* after = afterHit.Get();
    if (before != nullptr) before->SetActive(!isHit);
    if (after != nullptr) after->SetActive(isHit);
    if (isHit && before != nullptr && after != nullptr) {
        after->GetTransform()->SetPositionAndRotation(before->GetTransform()->Position(),
                                                      before->GetTransform()->Rotation());
    }
}

void ShootingRangePracticeDummy::HandleBulletHit(Gameplay::Weapons::Bullet* bullet,
                                                 const Smeltry::RaycastHit& hit) {
    // With no bullet the hit still goes through, with zero damage.
    TakeHit(bullet != nullptr ? bullet->Damage() : 0.0f, hit);
}

void ShootingRangePracticeDummy::TakeHit(float bulletDamage, const Smeltry::RaycastHit& hit) {
    const Smeltry::Collider* struck = hit.collider();
    const PracticeDummyPiece* piece =
        struck != nullptr ? struck->GetTrellin()->GetComponent<PracticeDummyPiece>() : nullptr;
    // Thrown before any damage or report, so a refused hit changes nothing.
    if (piece == nullptr) throw Smeltry::InvalidOperationException(kUnregisteredPieceMessage);
    // A 30 damage bullet on a piece with multiplier 2 deals 60. The critical flag is passed along
    // and does not change that product.
    const Gameplay::Damage::DamageInfo damage(bulletDamage, bulletDamage * piece->DamageMultiplier(),
                                              piece->IsCritical());
    // A kill sets isFinished during this call, through HandleKilled, so the check further down
    // sees it for the same hit.
    if (ShootingRangeDummyHealth* health = dummyHealth.Get()) health->TakeDamage(damage);

    if (isDunderkin) {
        // The health has already dropped, so such a dummy can also burst; it just earns no score.
        ReportHit(TargetHitData{0.0f, DUNDERKIN_TIME_PUNISHMENT});
        SetPunishmentShown(true);
        punishmentDisplayTimer.Start(PUNISHMENT_DISPLAY_TIME, [this] { SetPunishmentShown(false); });
    } else {
        ReportHit(TargetHitData{damage.DamageDealt, 0.0f});
    }

    // The report is already out, so the killing hit counts like the others.
    if (!isFinished) return;
    if (Smeltry::ParticleSystem* vfx = hitVfx.Get()) {
        vfx->GetTransform()->SetPositionAndRotation(hit.point,
                                                    Smeltry::Quaternion::LookRotation(-hit.normal));
        vfx->Play();
    }
    // The burst version is active and in place before the pieces are pushed, so pieces that hang
    // under it start from where the whole dummy stood.
    SetHitState(true);
    for (const auto& part : shootingRangeDummyPieces) {
        if (ShootingRangeTargetPiece* p = part.Get())
            p->AddExplosion(EXPLOSION_STRENGTH, hit.point, EXPLOSION_RADIUS);
    }
}

}  // namespace Grimhollow::ShootingRange
