#pragma once

#include <vector>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/update/timer.h"
#include "range/targets/abstract_shooting_range_bullet_hit_receiver.h"

namespace Smeltry {
class ParticleSystem;
class Text;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry
namespace Grimhollow::Gameplay::Damage {
struct DamageInfo;
}

namespace Grimhollow::ShootingRange {

class ShootingRangeDummyHealth;
class ShootingRangeTargetPiece;

// A target that takes damage like an enemy and reports the damage dealt as its score; it bursts
// when its health is gone. One that must not be shot scores nothing and costs five seconds a hit.
class ShootingRangePracticeDummy : public AbstractShootingRangeBulletHitReceiver {
    SMELTRY_TYPE(ShootingRangePracticeDummy, AbstractShootingRangeBulletHitReceiver)

  public:
    static constexpr float EXPLOSION_STRENGTH = 7.0f;
    static constexpr float EXPLOSION_RADIUS = 2.0f;
    static constexpr float DUNDERKIN_TIME_PUNISHMENT = 5.0f;
    static constexpr float PUNISHMENT_DISPLAY_TIME = 1.2f;
    static constexpr const char* kUnregisteredPieceMessage =
        "Error: A hit was sent from a non registered bullet target.";

    static void Describe(Smeltry::TypeBuilder<ShootingRangePracticeDummy>& t);

    ShootingRangePracticeDummy();

    void Init() override;
    void HandleBulletHit(Gameplay::Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    // The hit's damage as the bullet gives it; tests and the bullet path share it.
    void TakeHit(float bulletDamage, const Smeltry::RaycastHit& hit);

    ShootingRangeDummyHealth* DummyHealth() const { return dummyHealth.Get(); }
    bool IsDunderkin() const { return isDunderkin; }
    bool IsPunishmentShown() const { return punishmentDisplayTimer.IsRunning(); }

    Smeltry::Ref<ShootingRangeDummyHealth> dummyHealth;
    bool isDunderkin = false;
    Smeltry::Ref<Smeltry::Text> punishmentText;
    Smeltry::Ref<Smeltry::ParticleSystem> hitVfx;
    Smeltry::Ref<Smeltry::Trellin> beforeHit;
    Smeltry::Ref<Smeltry::Trellin> afterHit;
    std::vector<Smeltry::Ref<ShootingRangeTargetPiece>> shootingRangeDummyPieces;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleKilled(const Gameplay::Damage::DamageInfo& damage);
    void SetHitState(bool isHit);
    void SetPunishmentShown(bool shown) const;

    VORN::Utils::Timer punishmentDisplayTimer{PUNISHMENT_DISPLAY_TIME};
    Smeltry::Subscriptions healthSubscriptions;
};

}  // namespace Grimhollow::ShootingRange
