#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "scoring/stats/coaching_service.h"

namespace Grimhollow::Gameplay::Services {

// Suggests upgrading the first gun after a death in a mission that asks for the hint, once. The count lives
// for the application run.
class GunNoobDetectionService final : public CoachingService {
    SMELTRY_TYPE(GunNoobDetectionService, CoachingService)

  public:
    static constexpr int LEVEL_THRESHOLD = 2;
    static void Describe(Smeltry::TypeBuilder<GunNoobDetectionService>&) {}

  private:
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) override;
};

}  // namespace Grimhollow::Gameplay::Services
