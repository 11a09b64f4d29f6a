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
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // An arcade run leaves the story's task records as they are.
    if (!save->IsArcadeMode()) save->MissionTaskData().CompleteTask(*task);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
