/*
 * Registers the threshold as a data field, creates the run's tracker and produces the two menu
 * texts. The name is a fixed key, translated, while the description also has the current threshold
 * put into its {0}. Counting close calls is left to the nested Tracker.
 */
#include "scoring/tasks/no_close_call_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"
#include "scoring/tasks/task_text.h"

namespace Grimhollow::Gameplay::MissionTasks {

void NoCloseCallMissionTask::Describe(Smeltry::TypeBuilder<NoCloseCallMissionTask>& t) {
    t.Field("closeCallFailureThreshold", &NoCloseCallMissionTask::closeCallFailureThreshold);
}

std::unique_ptr<IMissionTaskTracker> NoCloseCallMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string NoCloseCallMissionTask::GetName() const {
    return Grimhollow::Utils::LocalizationUtils::GetTranslation(NO_CLOSE_CALLS_LOCALIZATION_ID, false);
}

// With a threshold of 3, {0} becomes 3; a translation that lacks {0} comes back unchanged.
std::string NoCloseCallMissionTask::GetDescription() const {
    // The key's count is the threshold, the only figure the task has.
    return ReplaceFirst(
        Grimhollow::Utils::LocalizationUtils::GetTranslation(DESCRIPTION_LOCALIZATION_ID, false), "{0}",
        std::to_string(closeCallFailureThreshold));
}

}  // namespace Grimhollow::Gameplay::MissionTasks
