/*
 * Declares a receiver that breaks after a set number of hits. Init starts the count,
 * HandleBulletHit passes each bullet's force to TakeHit, and TakeHit raises the count until it
 * reaches hitsRequired.
 */
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "range/targets/abstract_shooting_range_bullet_hit_receiver.h"

namespace Smeltry {
class ParticleSystem;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::ShootingRange {

class ShootingRangeTargetPiece;

// The target of timed courses: it takes a set number of hits, then breaks and reports one point.
class ShootingRangePracticeSpeedObject : public AbstractShootingRangeBulletHitReceiver {
    SMELTRY_TYPE(ShootingRangePracticeSpeedObject, AbstractShootingRangeBulletHitReceiver)

  public:
    static constexpr float EXPLOSION_STRENGTH = 4.5f;
    static constexpr float EXPLOSION_RADIUS = 2.0f;

    static void Describe(Smeltry::TypeBuilder<ShootingRangePracticeSpeedObject>& t);

    void Init() override;
    void HandleBulletHit(Gameplay::Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    // Takes the force directly, so a hit can be made without a bullet.
    void TakeHit(float impactForce, const Smeltry::RaycastHit& hit);
    int HitsReceived() const { return hitsReceived; }

    Smeltry::Ref<Smeltry::ParticleSystem> hitVfx;
    Smeltry::Ref<Smeltry::Trellin> preHitVisual;
    Smeltry::Ref<Smeltry::Trellin> postHitVisual;
    // The size matters: one entry is knocked along the shot, several are thrown outward from the
    // hit point.
    std::vector<Smeltry::Ref<ShootingRangeTargetPiece>> targetRigidbodies;
    // Must be 1 or more for the target to break.
    int hitsRequired = 1;

  private:
    void SetHitState(bool isHit);

    // Goes back to 0 in Init and stops rising once the target is finished.
    int hitsReceived = 0;
};

}  // namespace Grimhollow::ShootingRange
