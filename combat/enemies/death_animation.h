#pragma once

#include <cstdint>

#include "combat/damage/body_part_type.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Enemies {

// The death a zombie plays when the killing hit struck one body part.
struct DeathAnimation {
    SMELTRY_TYPE(DeathAnimation, void)

  public:
    static void Describe(Smeltry::TypeBuilder<DeathAnimation>& t) {
        t.Field("bodyPartType", &DeathAnimation::bodyPartType);
        t.Field("animationID", &DeathAnimation::animationID);
        t.Field("removeCorpseDelay", &DeathAnimation::removeCorpseDelay);
        t.Field("sfxEvent", &DeathAnimation::sfxEvent);
    }

    Damage::BodyPartType bodyPartType{};
    std::uint32_t animationID = 0;
    // Seconds the corpse lies before it blinks out.
    float removeCorpseDelay = 2.0f;
    Utils::VellumDropdowns::WiseEvent sfxEvent;
};

}  // namespace Grimhollow::Gameplay::Enemies
