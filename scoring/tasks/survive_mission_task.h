/*
 * Defines a task with no condition of its own. Its tracker reports complete whenever it is asked
 * and adds no event handling, so a true answer says nothing about whether the run has ended; the
 * caller has to know that.
 */
#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Finish the mission.
class SurviveMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(SurviveMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* SURVIVE_LOCALIZATION_ID = "Menus/Survive";
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const SurviveMissionTask* task) : AbstractTracker(task) {}
        bool IsComplete() const override { return true; }
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<SurviveMissionTask>& t);

    std::string description;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
