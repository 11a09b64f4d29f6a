/*
 * Defines a task with an upper limit on shots. The tracker does not store a completion flag of its
 * own: it counts GunFired events and works out the answer from the count whenever IsComplete is
 * asked, so the answer can turn from true to false during a run.
 */
#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Finish with at most a number of shots fired.
class ShotsFiredMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(ShotsFiredMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* SHOTS_OR_FEWER_LOCALIZATION_ID = "Menus/Shots or fewer";
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const ShotsFiredMissionTask* task)
            : AbstractTracker(task), maxShots(task->maxShotsAmount) {}
        // The limit itself is allowed: with maxShots at 6, the sixth shot still gives true and the
        // seventh gives false.
        bool IsComplete() const override { return shotsFired <= maxShots; }
        void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs&) override {
            if (taskEvent == MissionTaskEvent::GunFired) ++shotsFired;
        }

      private:
        int maxShots;
        int shotsFired = 0;
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<ShotsFiredMissionTask>& t);

    std::string description;
    // At the default of 0 the first shot already fails the task.
    int maxShotsAmount = 0;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
