/*
 * Defines a task that stands until the first miss. The Tracker starts complete and a single Miss
 * event clears that for good, since nothing later in it sets completion again; other events are
 * ignored.
 */
#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Finish without a fired round missing.
class NoMissMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(NoMissMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* DONT_MISS_LOCALIZATION_ID = "Menus/Don't Miss";
    class Tracker final : public AbstractTracker {
      public:
        // Complete up front because no event reports success here: a run that sends no Miss event
        // has to end as passed.
        explicit Tracker(const NoMissMissionTask* task) : AbstractTracker(task) { SetIsComplete(true); }
        void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs&) override {
            if (taskEvent == MissionTaskEvent::Miss) SetIsComplete(false);
        }
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<NoMissMissionTask>& t);

    std::string description;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
