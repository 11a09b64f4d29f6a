/*
 * Builds the combo task's tracker and its display texts from the two fields registered for it.
 */
#include "scoring/tasks/css_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"
#include "scoring/tasks/task_text.h"

namespace Grimhollow::Gameplay::MissionTasks {

void CssMissionTask::Describe(Smeltry::TypeBuilder<CssMissionTask>& t) {
    t.Field("requiredCss", &CssMissionTask::requiredCss);
    t.Field("description", &CssMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> CssMissionTask::CreateTracker() const {
    // The tracker copies requiredCss as it is built, so a later change to the field does not reach
    // it.
    return std::make_unique<Tracker>(this);
}

std::string CssMissionTask::GetName() const {
    // With requiredCss 4 the {0} in the translated pattern is replaced, giving "4x Combo"; the x
    // is added after colouring, so only the 4 is coloured.
    return ReplaceFirst(Grimhollow::Utils::LocalizationUtils::GetTranslation(COMBO_LOCALIZATION_ID, false),
                        "{0}", ColorKeyInfo(std::to_string(requiredCss)) + "x");
}

std::string CssMissionTask::GetDescription() const {
    return Translate(description);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
