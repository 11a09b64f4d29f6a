/*
 * Describes a mission task by two configured fields, a count and a description, from which it
 * builds its tracker and its texts.
 */
#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Kill a number of zombies with head shots in one run.
class HeadshotsMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(HeadshotsMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* HEADSHOT_KILLS_LOCALIZATION_ID = "Menus/Headshot Kills";

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<HeadshotsMissionTask>& t);

    // Left at 0, the task is complete from the start, because its counter also begins at 0.
    int requiredHeadshots = 0;
    // Goes through Translate each time GetDescription is called.
    std::string description;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
