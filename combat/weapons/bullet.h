#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Weapons {

// A travelling projectile, as far as what it hits reads it.
class Bullet : public Smeltry::Cogwork {
    SMELTRY_TYPE(Bullet, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<Bullet>& t) { t.Field("impactForce", &Bullet::impactForce); }

    float impactForce = 0.0f;
};

}  // namespace Grimhollow::Gameplay::Weapons
