/*
 * Registers the task's fields, creates its tracker and builds the menu texts. The name is made
 * from a fixed localization key and the required amount, the description from the configured
 * string.
 */
#include "scoring/tasks/toilet_paper_combo_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"
#include "scoring/tasks/task_text.h"

namespace Gameplay::MissionTasks {

void ToiletPaperComboMissionTask::Describe(Smeltry::TypeBuilder<ToiletPaperComboMissionTask>& t) {
    t.Field("requiredTp", &ToiletPaperComboMissionTask::requiredTp);
    t.Field("name", &ToiletPaperComboMissionTask::name);
    t.Field("description", &ToiletPaperComboMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> ToiletPaperComboMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string ToiletPaperComboMissionTask::GetName() const {
    // With requiredTp at 50, {0} becomes 50 and the plus sign goes in front of the whole
    // translation. ReplaceFirst needs its full name because this namespace lies outside
    // Grimhollow.
    return "+" +
           Grimhollow::Gameplay::MissionTasks::ReplaceFirst(
               Grimhollow::Utils::LocalizationUtils::GetTranslation(PRO_TP_COMBO_LOCALIZATION_ID, false),
               "{0}", std::to_string(requiredTp));
}

std::string ToiletPaperComboMissionTask::GetDescription() const {
    return Translate(description);
}

}  // namespace Gameplay::MissionTasks
