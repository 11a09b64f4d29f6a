#include "foundation/animation/identifier_settings.h"

namespace Grimhollow {

IdentifierSettings* IdentifierSettings::Instance() {
    if (!instance) {
        auto loaded = LoadIdentifierSettingsFromResources();
        if (!loaded.empty()) instance = loaded.front();
    }
    return instance.get();
}

// TODO(resources): load every record of this type from the built-in resources
// (Resources::LoadAll) once the resource loader lands; until then there are none.
std::vector<std::shared_ptr<IdentifierSettings>> LoadIdentifierSettingsFromResources() {
    return {};
}

}  // namespace Grimhollow
