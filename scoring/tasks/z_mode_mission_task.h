/*
 * Declares a mission task that hangs on one perk in the loadout, with a nested tracker that does
 * the asking. The task carries the text, the tracker carries the service reference, and
 * CreateTracker ties the two together.
 */
#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay {
class LoadoutService;
}

namespace Grimhollow::Gameplay::MissionTasks {

// Finish with the hard-mode perk worn.
class ZModeMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(ZModeMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* Z_MODE_LOCALIZATION_ID = "Menus/Z-Mode";
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const ZModeMissionTask* task) : AbstractTracker(task) {}
        bool IsComplete() const override;
        void InjectFrom(const Sockwell::DependencyContainer& container) override;

      private:
        // Filled by InjectFrom and read by IsComplete, which reports false while it yields null.
        Smeltry::Ref<LoadoutService> loadoutService;
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<ZModeMissionTask>& t);

    std::string description;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
