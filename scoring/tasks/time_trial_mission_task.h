#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay {
class MissionTimerService;
}

namespace Grimhollow::Gameplay::MissionTasks {

// Finish the mission within a time limit. The limit is also the mission's target time.
class TimeTrialMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(TimeTrialMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* BEAT_LOCALIZATION_ID = "Menus/Beat {0}";
    float TimeLimit() const { return timeLimit; }
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const TimeTrialMissionTask* task)
            : AbstractTracker(task), timeLimit(task->timeLimit) {}
        // Strictly under the limit on the mission's game clock, which slow motion slows.
        bool IsComplete() const override;
        void InjectFrom(const Sockwell::DependencyContainer& container) override;

      private:
        float timeLimit;
        Smeltry::Ref<MissionTimerService> missionTimerService;
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<TimeTrialMissionTask>& t);

    float timeLimit = 180;
    std::string description;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
