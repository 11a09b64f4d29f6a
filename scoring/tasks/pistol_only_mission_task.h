/*
 * Defines a task tied to one gun id. The tracker starts complete, looks only at GunFired events
 * and compares the id each one carries with its own copy of the task's gunId.
 */
#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Fire only one gun in the whole run.
class PistolOnlyMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(PistolOnlyMissionTask, AbstractMissionTask)
  public:
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const PistolOnlyMissionTask* task) : AbstractTracker(task), gunId(task->gunId) {
            SetIsComplete(true);
        }
        void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs& eventArgs) override {
            if (taskEvent != MissionTaskEvent::GunFired) return;
            const auto* firedGun = std::get_if<std::int32_t>(&eventArgs);
            // A shot whose argument holds no int32 cannot be matched to a gun, so it counts as the
            // wrong one. With gunId 1, an event carrying 2 fails the task, and later shots
            // carrying 1 do not restore it.
            if (firedGun == nullptr || *firedGun != gunId) SetIsComplete(false);
        }

      private:
        int gunId;
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<PistolOnlyMissionTask>& t);

    std::string description;
    int gunId = 1;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
