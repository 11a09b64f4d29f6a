/*
 * Records how far each mission task has got, as GUID strings rather than task pointers, so the
 * tasks themselves need not outlive a call. Completion, cashing in and stamping are separate marks
 * that don't check one another.
 */
#pragma once

#include <string>
#include <vector>

#include "core/config/i_mission_task.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// Completed, cashed-in and stamped mission tasks by GUID, each list without repeats.
class MissionTaskData {
  public:
    using IMissionTask = Gameplay::MissionTasks::IMissionTask;

    void CompleteTask(const IMissionTask& task);
    bool IsTaskCompleted(const IMissionTask& task) const;
    // Reports each fresh completion once.
    bool IsTaskFreshlyCompleted(const IMissionTask& task);
    void CashInTask(const IMissionTask& task);
    void StampTask(const IMissionTask& task);
    // Builds a new list on each call, in completion order, unlike the accessors below, which
    // return references to the live lists.
    std::vector<std::string> UncashedTaskIds() const;
    std::vector<std::string> UnstampedTasks() const;
    const std::vector<std::string>& CompleteTasks() const { return completeTasks; }
    const std::vector<std::string>& CashedTasks() const { return cashedTasks; }
    const std::vector<std::string>& StampedTasks() const { return stampedTasks; }
    const std::vector<std::string>& FreshlyCompletedTasks() const { return freshlyCompletedTasks; }

    // `freshlyCompletedTasks` is not described, so the reflection layer is told of the three
    // lasting lists only.
    static void Describe(Smeltry::TypeBuilder<MissionTaskData>& t) {
        t.Field("completeTasks", &MissionTaskData::completeTasks);
        t.Field("cashedTasks", &MissionTaskData::cashedTasks);
        t.Field("stampedTasks", &MissionTaskData::stampedTasks);
    }

  private:
    std::vector<std::string> completeTasks;
    std::vector<std::string> cashedTasks;
    std::vector<std::string> stampedTasks;
    // Completions not yet asked about; `IsTaskFreshlyCompleted` removes them one by one.
    std::vector<std::string> freshlyCompletedTasks;
};

}  // namespace Grimhollow::Save
