#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "scoring/stats/coaching_service.h"

namespace Grimhollow::Gameplay::Services {

// Explains slow motion after five completed runs in a row without a new best time, once per
// application run. The count lives for the application run.
class AdrenalineNoobDetectionService final : public CoachingService {
    SMELTRY_TYPE(AdrenalineNoobDetectionService, CoachingService)

  public:
    static constexpr int NEEDED_RED_COMPLETIONS = 5;
    static void ResetRedCount() { currentRedConsecutiveWins = 0; }
    static void Describe(Smeltry::TypeBuilder<AdrenalineNoobDetectionService>&) {}

  private:
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) override;

    static inline int currentRedConsecutiveWins = 0;
    static inline bool hasShownThisSession = false;
};

}  // namespace Grimhollow::Gameplay::Services
