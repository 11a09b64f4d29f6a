/*
 * Tests the mask once, on waking, and gives the same answer to the targets that still exist.
 */
#include "foundation/scene_components/set_active_on_quality_level.h"

namespace Grimhollow::Utils {

void SetActiveOnQualityLevel::Awake() {
    const bool active = QualityUtils::HasActiveQualityLevelSet(qualityLevel);
    for (const auto& target : targets) {
        if (target) target->SetActive(active);
    }
}

}  // namespace Grimhollow::Utils
