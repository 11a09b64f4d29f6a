#include "scoring/tasks/play_mission_task.h"

#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Gameplay::MissionTasks {

void PlayMissionTask::Describe(Smeltry::TypeBuilder<PlayMissionTask>& t) {
    (void)t;
}

std::unique_ptr<IMissionTaskTracker> PlayMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string PlayMissionTask::GetName() const {
    return Grimhollow::Utils::LocalizationUtils::GetTranslation(PLAY_MISSION_ONCE_LOCALIZATION_ID, false);
}

std::string PlayMissionTask::GetDescription() const {
    return Grimhollow::Utils::LocalizationUtils::GetTranslation(PLAY_MISSION_ONCE_LOCALIZATION_ID, false);
}

PlayMissionTask::Tracker::Tracker(const PlayMissionTask* task) : AbstractTracker(task) {
    // Playing is all the task asks, so it is done as the run is set up, in an arcade run too: the
    // service builds its trackers there, it only stops feeding and finishing them.
    Save::SaveGameData::Instance()->MissionTaskData().CompleteTask(*task);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
