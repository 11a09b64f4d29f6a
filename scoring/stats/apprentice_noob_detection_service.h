#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "scoring/stats/coaching_service.h"

namespace Grimhollow::Gameplay {
class LoadoutService;
}

namespace Grimhollow::Gameplay::Services {

// Suggests the apprentice perk after five runs in a row that did not end completed, in missions
// that ask for the hint, while the perk is not worn. The count lives for the application run.
class ApprenticeNoobDetectionService final : public CoachingService {
    SMELTRY_TYPE(ApprenticeNoobDetectionService, CoachingService)

  public:
    static constexpr int NEEDED_DEATHS = 5;
    static void ResetApprenticeCount() { currentApprenticeConsecutiveDeaths = 0; }
    static int CurrentApprenticeConsecutiveDeaths() { return currentApprenticeConsecutiveDeaths; }
    static void Describe(Smeltry::TypeBuilder<ApprenticeNoobDetectionService>& t);

  private:
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) override;

    static inline int currentApprenticeConsecutiveDeaths = 0;
    Smeltry::Ref<LoadoutService> loadoutService;
};

}  // namespace Grimhollow::Gameplay::Services
