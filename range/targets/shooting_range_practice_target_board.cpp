/*
 * Scores a hit by its distance from the board's position and then shows one of two outcomes.
 * HandleBulletHit picks the ring, reports its score and marks the board finished. A centre hit, or
 * any scoring hit with alwaysExplode, leaves the rings hidden and throws the broken pieces;
 * otherwise the rings come back and all but the scored one detach. Init gives the rings their
 * parent again and makes the board whole.
 */
#include "range/targets/shooting_range_practice_target_board.h"

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "range/targets/practice_target_ring.h"
#include "range/targets/shooting_range_target_piece.h"

namespace Grimhollow::ShootingRange {

void ShootingRangePracticeTargetBoard::Describe(Smeltry::TypeBuilder<ShootingRangePracticeTargetBoard>& t) {
    t.Field("rings", &ShootingRangePracticeTargetBoard::rings);
    t.Field("preHitTransform", &ShootingRangePracticeTargetBoard::preHitTransform);
    t.Field("explodedPiecesParent", &ShootingRangePracticeTargetBoard::explodedPiecesParent);
    t.Field("shootingRangeDummyPieces", &ShootingRangePracticeTargetBoard::shootingRangeDummyPieces);
    t.Field("alwaysExplode", &ShootingRangePracticeTargetBoard::alwaysExplode);
}

void ShootingRangePracticeTargetBoard::Init() {
    AbstractShootingRangeBulletHitReceiver::Init();
    for (const auto& ring : rings) {
        if (PracticeTargetRing* r = ring.Get()) r->Init(preHitTransform.Get());
    }
    for (const auto& piece : shootingRangeDummyPieces) {
        if (ShootingRangeTargetPiece* p = piece.Get()) p->Init();
    }
    SetHitState(false);
}

void ShootingRangePracticeTargetBoard::SetHitState(bool isHit) {
    if (Smeltry::Collider* own = collider.Get()) own->SetEnabled(!isHit);
    for (const auto& ring : rings) {
        if (PracticeTargetRing* r = ring.Get()) r->SetVisibility(!isHit);
    }
    Smeltry::Trellin* exploded = explodedPiecesParent.Get();
    if (exploded == nullptr) return;
    exploded->SetActive(isHit);
    // The broken pieces appear where the whole board is now, which matters if it has moved.
    if (isHit && preHitTransform.Get() != nullptr) {
        exploded->GetTransform()->SetPositionAndRotation(preHitTransform->Position(),
                                                         preHitTransform->Rotation());
    }
}

void ShootingRangePracticeTargetBoard::HandleBulletHit(Gameplay::Weapons::Bullet*,
                                                       const Smeltry::RaycastHit& hit) {
    const float distance = glm::distance(hit.point, GetTransform()->Position());
    if (isFinished) return;
    for (const auto& entry : rings) {
        PracticeTargetRing* ring = entry.Get();
        // The rings must be ordered from the smallest radius up, as the first match wins. With
        // radii 0.05, 0.15 and 0.3, a hit at 0.1 skips the first and takes the second; a hit at
        // exactly 0.15 also takes the second.
        if (ring == nullptr || ring->Radius() < distance) continue;
        hitRing = ring;
        // Set before the report, so a listener already sees the board as finished.
        isFinished = true;
        ReportHit(TargetHitData{ring->GetScore(distance), 0.0f});
        break;
    }
    // A hit outside the rings leaves the board open for another. Past this line hitRing was set by
    // the loop above, so scored is not null.
    if (!isFinished) return;
    PracticeTargetRing* scored = hitRing.Get();
    SetHitState(true);
    scored->PlayHit();
    if (scored->IsCenterRing() || alwaysExplode) {
        scored->SetVisibility(false);
        for (const auto& piece : shootingRangeDummyPieces) {
            if (ShootingRangeTargetPiece* p = piece.Get())
                p->AddExplosion(EXPLOSION_STRENGTH, hit.point, EXPLOSION_RADIUS);
        }
        return;
    }
    // Undoes part of SetHitState(true): the rings show again and the broken pieces go, but the
    // collider stays off.
    for (const auto& ring : rings) {
        if (PracticeTargetRing* r = ring.Get()) r->SetVisibility(true);
    }
    if (Smeltry::Trellin* exploded = explodedPiecesParent.Get()) exploded->SetActive(false);
    for (const auto& ring : rings) {
        PracticeTargetRing* r = ring.Get();
        if (r != nullptr && r != scored) r->Detach();
    }
}

}  // namespace Grimhollow::ShootingRange
