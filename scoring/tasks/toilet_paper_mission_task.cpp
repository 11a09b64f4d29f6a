/*
 * Registers the task's fields, builds its menu texts and sets up its tracker. The task has no
 * tracker type of its own: CreateTracker configures the general EventCountTracker with this task,
 * the LootCollected event and the required amount.
 */
#include "scoring/tasks/toilet_paper_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"
#include "scoring/tasks/event_count_tracker.h"
#include "scoring/tasks/task_text.h"

namespace Gameplay::MissionTasks {

void ToiletPaperMissionTask::Describe(Smeltry::TypeBuilder<ToiletPaperMissionTask>& t) {
    t.Field("requiredTp", &ToiletPaperMissionTask::requiredTp);
    t.Field("name", &ToiletPaperMissionTask::name);
    t.Field("description", &ToiletPaperMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> ToiletPaperMissionTask::CreateTracker() const {
    return std::make_unique<Grimhollow::Gameplay::MissionTasks::EventCountTracker>(
        this, MissionTaskEvent::LootCollected, requiredTp);
}

std::string ToiletPaperMissionTask::GetName() const {
    // With requiredTp at 200, {0} in the translated text becomes 200; a translation without {0}
    // shows no amount.
    return Grimhollow::Gameplay::MissionTasks::ReplaceFirst(
        Grimhollow::Utils::LocalizationUtils::GetTranslation(TP_TASK_LOCALIZATION_ID, false), "{0}",
        std::to_string(requiredTp));
}

std::string ToiletPaperMissionTask::GetDescription() const {
    return Translate(description);
}

}  // namespace Gameplay::MissionTasks
