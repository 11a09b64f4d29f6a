#pragma once

#include "core/config/mission_task_event.h"

namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::Gameplay::MissionTasks {

class IMissionTask;

// One task's progress in one run.
class IMissionTaskTracker {
  public:
    virtual ~IMissionTaskTracker() = default;
    // Whether the task would count as done if the mission ended now.
    virtual bool IsComplete() const = 0;
    virtual const IMissionTask* MissionTask() const = 0;
    virtual void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs& eventArgs) = 0;
    virtual void Update() = 0;
    // Once, when the mission ends completed.
    virtual void NotifyMissionComplete() = 0;
    // Takes the session's services a kind needs; trackers are plain records, not engine objects.
    virtual void InjectFrom(const Sockwell::DependencyContainer& container) { (void)container; }
};

}  // namespace Grimhollow::Gameplay::MissionTasks
