#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "scoring/stats/coaching_service.h"

namespace Grimhollow::Gameplay {
class LoadoutService;
}

namespace Grimhollow::Gameplay::Services {

// Suggests taking the apprentice perk off once a mission that asks for it is completed with it.
class TrainingWheelsNoobDetectoinService final : public CoachingService {
    SMELTRY_TYPE(TrainingWheelsNoobDetectoinService, CoachingService)

  public:
    static void Describe(Smeltry::TypeBuilder<TrainingWheelsNoobDetectoinService>& t);

  private:
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) override;

    Smeltry::Ref<LoadoutService> loadoutService;
};

}  // namespace Grimhollow::Gameplay::Services
