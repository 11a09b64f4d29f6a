/*
 * Keeps a running total for one event kind and works out completion from that total on each read,
 * with no stored flag.
 */
#pragma once

#include "core/config/abstract_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {

// Counts one kind of event: by its number when it carries one above 0, else by one.
class EventCountTracker final : public AbstractMissionTask::AbstractTracker {
  public:
    EventCountTracker(const AbstractMissionTask* task, MissionTaskEvent trackedEvent, int requiredQuantity)
        : AbstractTracker(task), trackedEvent(trackedEvent), requiredQuantity(requiredQuantity) {}

    // A requiredQuantity of 0 or less is met before the first event arrives.
    bool IsComplete() const override { return counter >= requiredQuantity; }
    void ProcessEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs& eventArgs) override {
        if (taskEvent != trackedEvent) return;
        const auto* amount = std::get_if<std::int32_t>(&eventArgs);
        // Amounts 4, 0 and -2 add 4, 1 and 1, so the counter ends at 6. An argument of another
        // type also adds one.
        counter += amount != nullptr && *amount > 0 ? *amount : 1;
    }
    int Counter() const { return counter; }

  private:
    MissionTaskEvent trackedEvent;
    int requiredQuantity;
    int counter = 0;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
