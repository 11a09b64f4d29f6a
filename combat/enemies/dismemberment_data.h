#pragma once

#include <vector>

#include "combat/damage/body_part_type.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

// What one lost body part shows: the part's own object goes, a body without it may take the
// intact body's place, and blood and sound mark the moment.
struct DismembermentData {
    SMELTRY_TYPE(DismembermentData, void)

  public:
    static void Describe(Smeltry::TypeBuilder<DismembermentData>& t) {
        t.Field("bodyPartType", &DismembermentData::bodyPartType);
        t.Field("boneScenlet", &DismembermentData::boneScenlet);
        t.Field("dismemberedScenlets", &DismembermentData::dismemberedScenlets);
        t.Field("bloodVFX", &DismembermentData::bloodVFX);
        t.Field("akEmoteSwitch", &DismembermentData::akEmoteSwitch);
        t.Field("akDismembermentEvent", &DismembermentData::akDismembermentEvent);
    }

    Damage::BodyPartType bodyPartType{};
    // Hidden once the part is lost.
    Smeltry::Ref<Smeltry::Trellin> boneScenlet;
    // The body without the part.
    std::vector<Smeltry::Ref<Smeltry::Trellin>> dismemberedScenlets;
    Smeltry::Ref<Smeltry::ParticleSystem> bloodVFX;
    Utils::VellumDropdowns::WiseSwitch akEmoteSwitch;
    Utils::VellumDropdowns::WiseEvent akDismembermentEvent;
};

}  // namespace Grimhollow::Gameplay::Enemies
