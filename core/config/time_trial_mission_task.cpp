/*
 * Makes the limit and description of a time trial task loadable from content.
 */
#include "core/config/time_trial_mission_task.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Lists just the members this class declares itself.
void TimeTrialMissionTask::Describe(Smeltry::TypeBuilder<TimeTrialMissionTask>& t) {
    t.Field("timeLimit", &TimeTrialMissionTask::timeLimit);
    t.Field("description", &TimeTrialMissionTask::description);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
