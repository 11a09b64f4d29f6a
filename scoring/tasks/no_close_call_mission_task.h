/*
 * Defines a task that starts out met and is lost by counting events. The task object carries the
 * configured limit, and each Tracker copies it when built and keeps its own count, so trackers do
 * not share progress.
 */
#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Finish with fewer close calls (zombie attacks and incoming projectiles) than a threshold.
class NoCloseCallMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(NoCloseCallMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* NO_CLOSE_CALLS_LOCALIZATION_ID = "Menus/No close calls";
    static constexpr const char* DESCRIPTION_LOCALIZATION_ID =
        "Menus/Reach the end of the mission with less than {0} close calls";
    int CloseCallFailureThreshold() const { return closeCallFailureThreshold; }
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const NoCloseCallMissionTask* task)
            : AbstractTracker(task), threshold(task->closeCallFailureThreshold) {
            // Set here because a run without a CloseCall event never reaches the comparison in
            // ProcessEvent.
            SetIsComplete(true);
        }
        void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs&) override {
            if (taskEvent != MissionTaskEvent::CloseCall) return;
            ++closeCalls;
            // Strictly below: with a threshold of 3, the second close call gives 2 < 3 and the
            // task still stands, the third gives 3 < 3 and fails it. The count only grows, so
            // later events do not win it back.
            SetIsComplete(closeCalls < threshold);
        }

      private:
        int threshold;
        int closeCalls = 0;
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<NoCloseCallMissionTask>& t);

    int closeCallFailureThreshold = 1;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
