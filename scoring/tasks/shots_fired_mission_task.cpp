/*
 * Registers the description and the shot limit, creates the tracker and builds the menu texts. The
 * description is the configured string translated, while the name is composed from the limit.
 */
#include "scoring/tasks/shots_fired_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Gameplay::MissionTasks {

void ShotsFiredMissionTask::Describe(Smeltry::TypeBuilder<ShotsFiredMissionTask>& t) {
    t.Field("description", &ShotsFiredMissionTask::description);
    t.Field("maxShotsAmount", &ShotsFiredMissionTask::maxShotsAmount);
}

std::unique_ptr<IMissionTaskTracker> ShotsFiredMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string ShotsFiredMissionTask::GetName() const {
    // The number stands in front of the translated words, so a limit of 6 gives "6 " and then the
    // translation.
    return std::to_string(maxShotsAmount) + " " +
           Grimhollow::Utils::LocalizationUtils::GetTranslation(SHOTS_OR_FEWER_LOCALIZATION_ID, false);
}

std::string ShotsFiredMissionTask::GetDescription() const {
    return Translate(description);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
