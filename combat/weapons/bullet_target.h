#pragma once

#include <cstdint>

#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Grimhollow::Gameplay::Weapons {

// What a bullet that reaches this object's collider hits.
class BulletTarget final : public Smeltry::Cogwork {
    SMELTRY_TYPE(BulletTarget, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BulletTarget>& t) {
        t.Field("isImpenetrable", &BulletTarget::isImpenetrable);
        t.Field("stoppingPower", &BulletTarget::stoppingPower);
    }

    bool IsImpenetrable() const { return isImpenetrable; }
    float StoppingPower() const { return stoppingPower; }

    bool isImpenetrable = false;
    float stoppingPower = 0.0f;
    std::uint32_t lastBulletID = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
