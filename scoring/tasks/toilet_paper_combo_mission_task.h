/*
 * Defines a task met by one combo that is large enough. The tracker waits for LootCombo events and
 * compares each value by itself with the required amount, without adding values up across events.
 * Once met, the task stays met.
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

// Reach a loot combo bonus in one run.
class ToiletPaperComboMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(ToiletPaperComboMissionTask, AbstractMissionTask)
  public:
    static constexpr const char* PRO_TP_COMBO_LOCALIZATION_ID = "Menus/{0} Pro TP Combo";
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const ToiletPaperComboMissionTask* task)
            : AbstractTracker(task), requiredTp(task->requiredTp) {}
        void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs& eventArgs) override {
            // After the first success nothing is left to check, as the code below only ever sets
            // completion to true.
            if (IsComplete() || taskEvent != MissionTaskEvent::LootCombo) return;
            const auto* combo = std::get_if<std::int32_t>(&eventArgs);
            // With requiredTp at 50, combos of 30 and 40 leave the task open, and one of exactly
            // 50 completes it. An event whose argument holds no int32 is ignored.
            if (combo != nullptr && *combo >= requiredTp) SetIsComplete(true);
        }

      private:
        int requiredTp;
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<ToiletPaperComboMissionTask>& t);

    int requiredTp = 0;
    std::string name;
    std::string description;
};

}  // namespace Gameplay::MissionTasks
