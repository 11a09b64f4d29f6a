/*
 * Registers the description field, creates the tracker and supplies the menu texts: the name comes
 * from a fixed localization key, the description from translating the string configured on the
 * task.
 */
#include "scoring/tasks/no_miss_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Gameplay::MissionTasks {

void NoMissMissionTask::Describe(Smeltry::TypeBuilder<NoMissMissionTask>& t) {
    t.Field("description", &NoMissMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> NoMissMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string NoMissMissionTask::GetName() const {
    return Grimhollow::Utils::LocalizationUtils::GetTranslation(DONT_MISS_LOCALIZATION_ID, false);
}

std::string NoMissMissionTask::GetDescription() const {
    return Translate(description);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
