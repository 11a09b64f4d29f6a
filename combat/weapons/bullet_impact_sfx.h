#pragma once

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "combat/weapons/once_per_detonation.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Weapons {

// The target's own impact sound, once per shot whatever number of pellets strike it.
class BulletImpactSfx : public Smeltry::Cogwork, public IBulletHitReceiver {
    SMELTRY_TYPE(BulletImpactSfx, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BulletImpactSfx>& t);

    void HandleBulletHit(Bullet* bullet, const Smeltry::RaycastHit& hit) override;

    Utils::VellumDropdowns::WiseSwitch impactSwitch;

  private:
    OncePerDetonation shots;
};

}  // namespace Grimhollow::Gameplay::Weapons
