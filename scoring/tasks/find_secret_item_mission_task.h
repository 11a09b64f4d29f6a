#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Find every listed hidden collectible in one run; the collection keeps them only when the run completes.
class FindSecretItemMissionTask : public AbstractMissionTask {
    SMELTRY_TYPE(FindSecretItemMissionTask, AbstractMissionTask)
  public:
    class Tracker final : public AbstractTracker {
      public:
        explicit Tracker(const FindSecretItemMissionTask* task)
            : AbstractTracker(task), items(task->items), itemsToFind(task->items) {}
        void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs& eventArgs) override;
        // The run counts: the collection keeps every configured item it does not hold yet.
        void NotifyMissionComplete() override;

      private:
        const std::vector<Save::CollectionItem>& items;
        std::vector<Save::CollectionItem> itemsToFind;
    };

    std::unique_ptr<IMissionTaskTracker> CreateTracker() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;

    static void Describe(Smeltry::TypeBuilder<FindSecretItemMissionTask>& t);

    std::vector<Save::CollectionItem> items;
    std::string taskName;
    std::string description;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
