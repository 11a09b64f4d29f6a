/*
 * Strikes hidden collectibles off a list as they are found and puts them into the saved collection
 * once the run completes. ProcessEvent works on the tracker's own copy of the list, while
 * NotifyMissionComplete walks the task's full list. The tracker holds that full list by reference,
 * so the task must outlive it.
 */
#include "scoring/tasks/find_secret_item_mission_task.h"

#include <algorithm>

#include "core/save/inventory.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Gameplay::MissionTasks {

void FindSecretItemMissionTask::Describe(Smeltry::TypeBuilder<FindSecretItemMissionTask>& t) {
    t.Field("items", &FindSecretItemMissionTask::items);
    t.Field("taskName", &FindSecretItemMissionTask::taskName);
    t.Field("description", &FindSecretItemMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> FindSecretItemMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string FindSecretItemMissionTask::GetName() const {
    return Translate(taskName);
}

std::string FindSecretItemMissionTask::GetDescription() const {
    return Translate(description);
}

void FindSecretItemMissionTask::Tracker::ProcessEvent(MissionTaskEvent taskEvent,
                                                      const MissionTaskEventArgs& eventArgs) {
    if (taskEvent != MissionTaskEvent::SecretItemFound) return;
    const auto* item = std::get_if<Save::CollectionItem>(&eventArgs);
    if (item == nullptr) return;
    const auto found = std::find(itemsToFind.begin(), itemsToFind.end(), *item);
    if (found == itemsToFind.end()) return;
    // One entry goes per event: an item listed twice must be found twice, and a repeated find of
    // an item listed once matches nothing.
    itemsToFind.erase(found);
    // Set only on a find, so a task listing nothing never completes.
    if (itemsToFind.empty()) SetIsComplete(true);
}

void FindSecretItemMissionTask::Tracker::NotifyMissionComplete() {
    // A partial find is dropped: with two of three items found, none of them is added.
    if (!IsComplete()) return;
    Save::Inventory& inventory = Save::SaveGameData::Instance()->Inventory();
    for (Save::CollectionItem item : items) {
        // The check leaves items the collection already holds alone, so completing the task does
        // not add them twice.
        if (!inventory.IsItemInCollection(item)) inventory.AddItemToCollection(item);
    }
}

}  // namespace Grimhollow::Gameplay::MissionTasks
