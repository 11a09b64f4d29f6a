#pragma once

#include "combat/damage/body_part_type.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Damage {

// One body part of a zombie as its health pool configures it. Only the authored values so far; the
// weapons room gives it its hits.
class BodyPart {
    SMELTRY_TYPE(BodyPart, void)

  public:
    virtual ~BodyPart() = default;
    static void Describe(Smeltry::TypeBuilder<BodyPart>& t) {
        t.Field("bodyPartType", &BodyPart::bodyPartType);
        t.Field("baseCriticalChancePercentage", &BodyPart::baseCriticalChancePercentage);
        t.Field("extraCriticalDamagePercentage", &BodyPart::extraCriticalDamagePercentage);
    }

    Damage::BodyPartType BodyPartType() const { return bodyPartType; }

    Damage::BodyPartType bodyPartType = Damage::BodyPartType::Head;
    float baseCriticalChancePercentage = 0.0f;
    float extraCriticalDamagePercentage = 0.0f;
};

}  // namespace Grimhollow::Gameplay::Damage
