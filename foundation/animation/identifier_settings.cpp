/*
 * Looks up the settings record lazily. An empty search leaves the instance null, so the next call
 * searches again.
 */
#include "foundation/animation/identifier_settings.h"

#include "engine/data/resources.h"

namespace Grimhollow {

IdentifierSettings* IdentifierSettings::Instance() {
    if (!instance) {
        const std::vector<IdentifierSettings*> loaded = Smeltry::Resources::LoadAll<IdentifierSettings>();
        if (!loaded.empty()) instance = loaded.front();
    }
    return instance.Get();
}

}  // namespace Grimhollow
