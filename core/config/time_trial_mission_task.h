#pragma once

#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Finish the mission within a time limit. The limit is also the mission's target time.
class TimeTrialMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(TimeTrialMissionTask, AbstractMissionTask)
  public:
    float TimeLimit() const { return timeLimit; }

    static void Describe(Smeltry::TypeBuilder<TimeTrialMissionTask>& t);

    float timeLimit = 180;  // seconds
    std::string description;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
