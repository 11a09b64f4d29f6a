/*
 * On waking, draws one entry and compares the others with it, so a single pass both shows the pick
 * and hides the rest.
 */
#include "foundation/scene_components/random_active_on_awake.h"

#include "foundation/utils/collection_extensions.h"

namespace Grimhollow::Utils {

void RandomActiveOnAwake::Awake() {
    const Smeltry::Ref<Smeltry::Trellin> chosen =
        VORN::Utils::CollectionExtensions::Random(possibleActiveTargets);
    for (const auto& target : possibleActiveTargets) {
        if (target) target->SetActive(target == chosen);
    }
}

}  // namespace Grimhollow::Utils
