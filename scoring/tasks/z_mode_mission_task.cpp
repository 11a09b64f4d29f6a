/*
 * Answers a mission task from the player's loadout. The task hands out a tracker, the tracker
 * takes the loadout service from the container, and completion is asked of that service anew on
 * each call, so no result is stored here.
 */
#include "scoring/tasks/z_mode_mission_task.h"

#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"
#include "engine/reflect/type_registry.h"
#include "foundation/di/dependency_container.h"
#include "foundation/game_utils/localization_utils.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::MissionTasks {

void ZModeMissionTask::Describe(Smeltry::TypeBuilder<ZModeMissionTask>& t) {
    t.Field("description", &ZModeMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> ZModeMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

// The name comes from one fixed key shared by all tasks of this type, while the description is set
// per task.
std::string ZModeMissionTask::GetName() const {
    return Grimhollow::Utils::LocalizationUtils::GetTranslation(Z_MODE_LOCALIZATION_ID, false);
}

std::string ZModeMissionTask::GetDescription() const {
    return Translate(description);
}

bool ZModeMissionTask::Tracker::IsComplete() const {
    const LoadoutService* loadouts = loadoutService.Get();
    // A null service counts as not complete, so the perk is only asked for when there is a loadout
    // to ask.
    return loadouts != nullptr && loadouts->HasPerk(Config::PerkType::HardMode);
}

void ZModeMissionTask::Tracker::InjectFrom(const Sockwell::DependencyContainer& container) {
    loadoutService = container.GetDependency<LoadoutService>();
}

}  // namespace Grimhollow::Gameplay::MissionTasks
