/*
 * Registers the description field, creates the tracker and supplies the menu texts. The name comes
 * from a fixed localization key and the description from the configured string; no condition is
 * checked here.
 */
#include "scoring/tasks/survive_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Gameplay::MissionTasks {

void SurviveMissionTask::Describe(Smeltry::TypeBuilder<SurviveMissionTask>& t) {
    t.Field("description", &SurviveMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> SurviveMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string SurviveMissionTask::GetName() const {
    return Grimhollow::Utils::LocalizationUtils::GetTranslation(SURVIVE_LOCALIZATION_ID, false);
}

std::string SurviveMissionTask::GetDescription() const {
    return Translate(description);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
