/*
 * Registers the list of tip keys as the one serialized field of the asset.
 */
#include "core/config/tips_config.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void TipsConfig::Describe(Smeltry::TypeBuilder<TipsConfig>& t) {
    t.Field("tips", &TipsConfig::tips);
}

}  // namespace Grimhollow::Config
