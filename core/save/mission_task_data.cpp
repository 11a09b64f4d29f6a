/*
 * Keeps lists of task GUIDs and answers questions by comparing them. Completing a task feeds both
 * the lasting list and the fresh one; cashing in and stamping add to their own lists, and the open
 * work is the completed list minus one of those.
 */
#include "core/save/mission_task_data.h"

#include <algorithm>

namespace Grimhollow::Save {

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& guid) {
    return std::find(list.begin(), list.end(), guid) != list.end();
}
void AddOnce(std::vector<std::string>& list, const std::string& guid) {
    if (!Contains(list, guid)) list.push_back(guid);
}
// Keeps the order of `list`; an empty `excluded` gives back a full copy.
std::vector<std::string> Without(const std::vector<std::string>& list,
                                 const std::vector<std::string>& excluded) {
    std::vector<std::string> out;
    for (const std::string& guid : list) {
        if (!Contains(excluded, guid)) out.push_back(guid);
    }
    return out;
}
}  // namespace

void MissionTaskData::CompleteTask(const IMissionTask& task) {
    // Guards both lists, so a repeat can't make an already reported task fresh again.
    if (Contains(completeTasks, task.Guid())) return;
    completeTasks.push_back(task.Guid());
    freshlyCompletedTasks.push_back(task.Guid());
}

bool MissionTaskData::IsTaskCompleted(const IMissionTask& task) const {
    return Contains(completeTasks, task.Guid());
}

bool MissionTaskData::IsTaskFreshlyCompleted(const IMissionTask& task) {
    const auto it = std::find(freshlyCompletedTasks.begin(), freshlyCompletedTasks.end(), task.Guid());
    if (it == freshlyCompletedTasks.end()) return false;
    // Asking uses up the mark, which is why this query isn't const.
    freshlyCompletedTasks.erase(it);
    return true;
}

void MissionTaskData::CashInTask(const IMissionTask& task) {
    AddOnce(cashedTasks, task.Guid());
}
void MissionTaskData::StampTask(const IMissionTask& task) {
    AddOnce(stampedTasks, task.Guid());
}
std::vector<std::string> MissionTaskData::UncashedTaskIds() const {
    // A GUID cashed in without being completed never shows here, as the result is drawn from the
    // completed list.
    return Without(completeTasks, cashedTasks);
}
std::vector<std::string> MissionTaskData::UnstampedTasks() const {
    return Without(completeTasks, stampedTasks);
}

}  // namespace Grimhollow::Save
