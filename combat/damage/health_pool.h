#pragma once

#include <vector>

#include "combat/damage/body_part.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Damage {

// The health shared by one or more body parts. Only the authored values so far; the weapons room
// wears it down.
class HealthPool {
    SMELTRY_TYPE(HealthPool, void)

  public:
    virtual ~HealthPool() = default;
    static void Describe(Smeltry::TypeBuilder<HealthPool>& t) {
        t.Field("startingHealth", &HealthPool::startingHealth);
        t.Field("baseDamageTransferRate", &HealthPool::baseDamageTransferRate);
        t.Field("depletedDamageTransferRate", &HealthPool::depletedDamageTransferRate);
        t.Field("isFetalOnDepleted", &HealthPool::isFetalOnDepleted);
        t.Field("bodyParts", &HealthPool::bodyParts);
    }

    const std::vector<BodyPart>& BodyParts() const { return bodyParts; }

    float startingHealth = 100.0f;
    float baseDamageTransferRate = 0.5f;
    float depletedDamageTransferRate = 1.0f;
    bool isFetalOnDepleted = false;
    std::vector<BodyPart> bodyParts;
};

}  // namespace Grimhollow::Gameplay::Damage
