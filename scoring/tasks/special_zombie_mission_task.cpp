/*
 * Registers the zombie list and the two texts as data fields, creates the tracker and translates
 * the texts for display. Both name and description come from the task's own data; there is no
 * fixed localization key to fall back on.
 */
#include "scoring/tasks/special_zombie_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Gameplay::MissionTasks {

void SpecialZombieMissionTask::Describe(Smeltry::TypeBuilder<SpecialZombieMissionTask>& t) {
    t.Field("zombies", &SpecialZombieMissionTask::zombies);
    t.Field("taskName", &SpecialZombieMissionTask::taskName);
    t.Field("taskDescription", &SpecialZombieMissionTask::taskDescription);
}

std::unique_ptr<IMissionTaskTracker> SpecialZombieMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string SpecialZombieMissionTask::GetName() const {
    return Translate(taskName);
}

std::string SpecialZombieMissionTask::GetDescription() const {
    return Translate(taskDescription);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
