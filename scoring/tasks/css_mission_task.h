#pragma once

#include <memory>
#include <string>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Chain a number of cool shots into one combo.
class CssMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(CssMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* COMBO_LOCALIZATION_ID = "Menus/{0} Combo";
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const CssMissionTask* task)
            : AbstractTracker(task), requiredCss(task->requiredCss) {}
        void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs& eventArgs) override {
            if (IsComplete() || taskEvent != MissionTaskEvent::CSS) return;
            // The chain index counts from 0: the n-th cool shot of a chain carries n - 1.
            const auto* chainIndex = std::get_if<std::int32_t>(&eventArgs);
            if (chainIndex != nullptr && *chainIndex >= requiredCss - 1) SetIsComplete(true);
        }

      private:
        int requiredCss;
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<CssMissionTask>& t);

    int requiredCss = 0;
    std::string description;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
