/*
 * Defines a task that is met by emptying a list. The tracker works on its own copy of the
 * configured zombies and strikes off an entry for a matching KillTaskZombie event; once nothing
 * remains, the task is complete.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Kill the listed story zombies in one run; a zombie listed twice is needed twice.
class SpecialZombieMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(SpecialZombieMissionTask, AbstractMissionTask)
  public:
    class Tracker final : public AbstractTracker {
      public:
        // Copies the list, so that erasing from it leaves the task's own list whole for the next
        // tracker.
        explicit Tracker(const SpecialZombieMissionTask* task)
            : AbstractTracker(task), remaining(task->zombies) {}
        bool IsComplete() const override { return remaining.empty(); }
        void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs& eventArgs) override {
            if (taskEvent != MissionTaskEvent::KillTaskZombie) return;
            const auto* zombie = std::get_if<TaskZombie>(&eventArgs);
            if (zombie == nullptr) return;
            const auto found = std::find(remaining.begin(), remaining.end(), *zombie);
            // Removes one entry only: with A, A and B listed, killing A leaves A and B. A kill
            // that is not, or no longer, on the list finds end(), which must not be passed to
            // erase.
            if (found != remaining.end()) remaining.erase(found);
        }

      private:
        std::vector<TaskZombie> remaining;
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<SpecialZombieMissionTask>& t);

    std::vector<TaskZombie> zombies;
    std::string taskName;
    std::string taskDescription;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
