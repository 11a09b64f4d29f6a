#include "scoring/tasks/toilet_paper_combo_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"

namespace Gameplay::MissionTasks {

namespace {

std::string ReplaceFirst(std::string text, const std::string& token, const std::string& value) {
    const std::size_t at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

}  // namespace

void ToiletPaperComboMissionTask::Describe(Smeltry::TypeBuilder<ToiletPaperComboMissionTask>& t) {
    t.Field("requiredTp", &ToiletPaperComboMissionTask::requiredTp);
    t.Field("name", &ToiletPaperComboMissionTask::name);
    t.Field("description", &ToiletPaperComboMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> ToiletPaperComboMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string ToiletPaperComboMissionTask::GetName() const {
    return "+" + ReplaceFirst(Grimhollow::Utils::LocalizationUtils::GetTranslation(
                                  PRO_TP_COMBO_LOCALIZATION_ID, false),
                              "{0}", std::to_string(requiredTp));
}

std::string ToiletPaperComboMissionTask::GetDescription() const {
    return Translate(description);
}

}  // namespace Gameplay::MissionTasks
