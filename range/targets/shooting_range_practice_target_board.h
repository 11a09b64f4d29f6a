#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "range/targets/abstract_shooting_range_bullet_hit_receiver.h"

namespace Smeltry {
class Transform;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::ShootingRange {

class PracticeTargetRing;
class ShootingRangeTargetPiece;

// A board scored by how far from its centre the bullet lands: the first ring (innermost first)
// whose radius reaches the hit scores it. A centre hit bursts the board; others knock the other
// rings off.
class ShootingRangePracticeTargetBoard : public AbstractShootingRangeBulletHitReceiver {
    SMELTRY_TYPE(ShootingRangePracticeTargetBoard, AbstractShootingRangeBulletHitReceiver)

  public:
    static constexpr float EXPLOSION_STRENGTH = 4.5f;
    static constexpr float EXPLOSION_RADIUS = 2.0f;

    static void Describe(Smeltry::TypeBuilder<ShootingRangePracticeTargetBoard>& t);

    void Init() override;
    void HandleBulletHit(Gameplay::Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    PracticeTargetRing* HitRing() const { return hitRing.Get(); }

    std::vector<Smeltry::Ref<PracticeTargetRing>> rings;
    Smeltry::Ref<Smeltry::Transform> preHitTransform;
    Smeltry::Ref<Smeltry::Trellin> explodedPiecesParent;
    std::vector<Smeltry::Ref<ShootingRangeTargetPiece>> shootingRangeDummyPieces;
    bool alwaysExplode = false;

  private:
    void SetHitState(bool isHit);

    Smeltry::Ref<PracticeTargetRing> hitRing;
};

}  // namespace Grimhollow::ShootingRange
