#pragma once

#include <cstdint>
#include <vector>

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

// What a bullet that reaches this object's collider hits; its receivers hear of it.
class BulletTarget final : public Smeltry::Cogwork {
    SMELTRY_TYPE(BulletTarget, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BulletTarget>& t) {
        t.Field("isImpenetrable", &BulletTarget::isImpenetrable);
        t.Field("stoppingPower", &BulletTarget::stoppingPower);
    }

    bool IsImpenetrable() const { return isImpenetrable; }
    float StoppingPower() const { return stoppingPower; }
    void AddReceiver(IBulletHitReceiver* receiver) { receivers.push_back(receiver); }
    const std::vector<IBulletHitReceiver*>& Receivers() const { return receivers; }

    bool isImpenetrable = false;
    float stoppingPower = 0.0f;
    std::uint32_t lastBulletID = 0;

  protected:
    // Gathers the receivers on its object and below.
    void Start() override {
        for (IBulletHitReceiver* receiver : GetComponentsInChildren<IBulletHitReceiver>())
            receivers.push_back(receiver);
    }

  private:
    std::vector<IBulletHitReceiver*> receivers;
};

}  // namespace Grimhollow::Gameplay::Weapons
