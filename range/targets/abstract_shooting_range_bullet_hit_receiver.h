#pragma once

#include <functional>

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "range/target_hit_data.h"

namespace Smeltry {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::ShootingRange {

// The part of a range target that takes the bullets and decides what a hit is worth.
class AbstractShootingRangeBulletHitReceiver : public Smeltry::Cogwork,
                                               public Gameplay::Weapons::IBulletHitReceiver {
    SMELTRY_TYPE(AbstractShootingRangeBulletHitReceiver, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractShootingRangeBulletHitReceiver>& t);

    void HandleBulletHit(Gameplay::Weapons::Bullet*, const Smeltry::RaycastHit&) override {}
    // Not finished, its collider on.
    virtual void Init();

    bool IsFinished() const { return isFinished; }
    std::function<void(const TargetHitData&)> OnHitCallback;

    Smeltry::Ref<Smeltry::Collider> collider;

  protected:
    void ReportHit(const TargetHitData& hit) const {
        if (OnHitCallback) OnHitCallback(hit);
    }

    bool isFinished = false;
};

}  // namespace Grimhollow::ShootingRange
