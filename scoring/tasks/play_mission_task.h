#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Play the mission once: done as soon as the run starts.
class PlayMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(PlayMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* PLAY_MISSION_ONCE_LOCALIZATION_ID = "Menus/Play the mission once";
    // Never complete itself: its task is in the save from the moment the run is built, and the hub
    // cashes it in.
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const PlayMissionTask* task);
        bool IsComplete() const override { return false; }
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<PlayMissionTask>& t);
};

}  // namespace Grimhollow::Gameplay::MissionTasks
