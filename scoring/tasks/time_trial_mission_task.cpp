/*
 * Registers the time limit and description, builds the menu texts and decides whether the run is
 * fast enough. The tracker counts no events: InjectFrom hands it the mission timer, and IsComplete
 * compares the elapsed time with the limit copied from the task. InjectFrom therefore has to run
 * before IsComplete can return true.
 */
#include "scoring/tasks/time_trial_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/di/dependency_container.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "mission/flow/mission_timer_service.h"
#include "scoring/tasks/task_text.h"

namespace Grimhollow::Gameplay::MissionTasks {

void TimeTrialMissionTask::Describe(Smeltry::TypeBuilder<TimeTrialMissionTask>& t) {
    t.Field("timeLimit", &TimeTrialMissionTask::timeLimit);
    t.Field("description", &TimeTrialMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> TimeTrialMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string TimeTrialMissionTask::GetName() const {
    return ReplaceFirst(Grimhollow::Utils::LocalizationUtils::GetTranslation(BEAT_LOCALIZATION_ID, false),
                        "{0}", ColorKeyInfo(Grimhollow::Utils::TimeFormatTool::FormatTime(timeLimit)));
}

std::string TimeTrialMissionTask::GetDescription() const {
    return Translate(description);
}

bool TimeTrialMissionTask::Tracker::IsComplete() const {
    const MissionTimerService* timer = missionTimerService.Get();
    // Without a timer the task counts as not met. With a limit of 180, an elapsed 179.5 passes and
    // exactly 180 does not.
    return timer != nullptr && timer->TimeElapsed() < timeLimit;
}

void TimeTrialMissionTask::Tracker::InjectFrom(const Sockwell::DependencyContainer& container) {
    missionTimerService = container.GetDependency<MissionTimerService>();
}

}  // namespace Grimhollow::Gameplay::MissionTasks
