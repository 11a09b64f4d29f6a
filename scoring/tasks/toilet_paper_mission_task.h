/*
 * Declares a task with a required amount and no nested tracker, since CreateTracker sets up a
 * shared counting one. The menu name is filled from the same requiredTp that the tracker is given,
 * so the two agree. The using lines are needed because this namespace lies outside Grimhollow.
 */
#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Gameplay::MissionTasks {

using Grimhollow::Gameplay::MissionTasks::AbstractMissionTask;
using Grimhollow::Gameplay::MissionTasks::IMissionTaskTracker;
using Grimhollow::Gameplay::MissionTasks::MissionTaskEvent;
using Grimhollow::Gameplay::MissionTasks::MissionTaskEventArgs;

// Collect an amount of currency in one run, combo bonuses included.
class ToiletPaperMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(ToiletPaperMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* TP_TASK_LOCALIZATION_ID = "Menus/Grab {0} TP in One Run";

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<ToiletPaperMissionTask>& t);

    int requiredTp = 0;
    std::string name;
    std::string description;
};

}  // namespace Gameplay::MissionTasks
