/*
 * Registers the quality mask and scene list of a phases record under their serialized names.
 */
#include "core/config/phases_config.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void PhasesConfig::Describe(Smeltry::TypeBuilder<PhasesConfig>& t) {
    t.Field("qualitySetting", &PhasesConfig::qualitySetting);
    t.Field("sceneConfigs", &PhasesConfig::sceneConfigs);
}

}  // namespace Grimhollow::Config
