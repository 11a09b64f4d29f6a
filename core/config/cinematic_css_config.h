/*
 * Exposes one set of slow-motion settings through const accessors, while Describe binds the same
 * three private members to named fields for the type registry.
 */
#pragma once

#include "core/config/cool_shot_type.h"
#include "core/config/time_scale_config.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

// Scripted slow motion: one step, the sound switch set when it starts and the kind it counts as.
class CinematicCssConfig {
    SMELTRY_TYPE(CinematicCssConfig, void)

  public:
    const TimeScaleConfig& TimeScaleChain() const { return timeScaleChain; }
    const Utils::VellumDropdowns::WiseSwitch& CssTriggerSwitch() const { return cssTriggerSwitch; }
    // The method has the same name as its type, so inside the class the type must be written with
    // Config:: in front.
    Config::CoolShotType CoolShotType() const { return coolShotType; }

    // The field names are strings separate from the member pointers, so renaming a member does not
    // change the registered name.
    static void Describe(Smeltry::TypeBuilder<CinematicCssConfig>& t) {
        t.Field("timeScaleChain", &CinematicCssConfig::timeScaleChain);
        t.Field("cssTriggerSwitch", &CinematicCssConfig::cssTriggerSwitch);
        t.Field("coolShotType", &CinematicCssConfig::coolShotType);
    }

  private:
    TimeScaleConfig timeScaleChain;
    Utils::VellumDropdowns::WiseSwitch cssTriggerSwitch;
    Config::CoolShotType coolShotType = Config::CoolShotType::Gun;
};

}  // namespace Grimhollow::Config
